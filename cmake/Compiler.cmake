if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "tolvane needs clang 19 or newer: g++ 12 miscompiles temporaries and lambda captures inside co_await. "
        "Use ./run, ./test or `cmake --preset release`.")
endif()

set(TOLVANE_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")
option(TOLVANE_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
file(CREATE_LINK ${CMAKE_BINARY_DIR}/compile_commands.json ${CMAKE_SOURCE_DIR}/compile_commands.json SYMBOLIC)

# Wire values depend on 32-bit rounding, so nothing is contracted into fused operations.
add_compile_options(-pthread -ffp-contract=off -Wall -Wextra -Wshadow -Wno-missing-designated-field-initializers
    $<$<BOOL:${TOLVANE_WERROR}>:-Werror>)
# The standard library's own stable_sort calls a function that it has deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_compile_definitions(GLM_FORCE_CTOR_INIT)
# Programs are not position independent: every test runs in a process of its own, and a position-independent
# program under the sanitizers spends some 50 ms of each start relocating itself. Every object is compiled as
# position-independent code all the same, so that the game's objects also form the shared library that the test
# programs link (add_game_library), and so that every object can use one precompiled header.
add_compile_options(-fPIC)
add_link_options(-pthread -fuse-ld=mold -no-pie)

if(TOLVANE_SANITIZERS)
    add_compile_options(-fsanitize=${TOLVANE_SANITIZERS} -fno-sanitize-recover=all -gline-tables-only)
    add_compile_definitions(TOLVANE_SANITIZED _GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${TOLVANE_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Without these two, ccache passes over every file that uses the precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
