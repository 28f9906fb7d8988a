# Warnings, sanitizers and the floating-point rules shared by every target.

add_library(tallyfold_warnings INTERFACE)
target_compile_options(tallyfold_warnings INTERFACE -Wall -Wextra -Wpedantic
    $<$<BOOL:${TALLYFOLD_WERROR}>:-Werror>)

# The engine compares floating-point scores with strict inequalities, so every
# build must round exactly as IEEE 754 says: never fast-math, no contraction.
add_compile_options(-fno-fast-math -ffp-contract=off)

if(TALLYFOLD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
