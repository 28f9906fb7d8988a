# Warnings, sanitizers and the floating-point rules shared by every target.

add_library(tallyfold_warnings INTERFACE)
target_compile_options(tallyfold_warnings INTERFACE -Wall -Wextra -Wpedantic
    $<$<BOOL:${TALLYFOLD_WERROR}>:-Werror>)

# The stricter set the code is held to in the test build: conversions that can
# change a value or its sign, shadowed names, C casts, and class hierarchies
# that cannot be destroyed or overridden safely.
add_library(tallyfold_strict_warnings INTERFACE)
if(TALLYFOLD_STRICT_WARNINGS)
    target_compile_options(tallyfold_strict_warnings INTERFACE -Wshadow -Wconversion -Wsign-conversion
        -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
endif()

# The engine compares floating-point scores with strict inequalities, so every
# build must round exactly as IEEE 754 says: never fast-math, no contraction.
add_compile_options(-fno-fast-math -ffp-contract=off)

if(TALLYFOLD_SANITIZE AND TALLYFOLD_TSAN)
    message(FATAL_ERROR "TALLYFOLD_SANITIZE and TALLYFOLD_TSAN cannot be combined")
endif()
if(TALLYFOLD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TALLYFOLD_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
