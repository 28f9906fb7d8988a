# A million-row run allocates millions of small blocks. mimalloc serves them
# from huge pages, with far fewer page faults than the C library's allocator,
# so the programs (not the libraries or the tests) link it. Sanitizer builds
# keep the C library's allocator: the sanitizers replace it themselves.
option(TALLYFOLD_MIMALLOC "Link the programs with mimalloc" ON)

set(TALLYFOLD_USES_MIMALLOC OFF)
if(TALLYFOLD_MIMALLOC AND NOT TALLYFOLD_SANITIZE AND NOT TALLYFOLD_TSAN)
    find_package(mimalloc 2.0 REQUIRED CONFIG)
    set(TALLYFOLD_USES_MIMALLOC ON)
endif()

function(tallyfold_link_fast_allocator target)
    if(TALLYFOLD_USES_MIMALLOC)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/Platform/LargePageAllocator.cpp)
        target_link_libraries(${target} PRIVATE mimalloc)
    endif()
endfunction()
