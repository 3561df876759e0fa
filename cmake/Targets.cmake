# Classes, script bindings and frame systems announce themselves from static initialisers, which an
# archive would drop. So every folder is an object library, and programs take all of its objects.

set(PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <variant>
    <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(add_precompiled_header name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS} ${ARGN})
endfunction()

add_precompiled_header(precompiled)

# Stand-ins for "every object of the engine" and "every object of the engine and the game".
add_library(whole_engine INTERFACE)
add_library(whole_game INTERFACE)
target_link_libraries(whole_game INTERFACE whole_engine)
target_include_directories(whole_game INTERFACE ${CMAKE_SOURCE_DIR}/src)

# add_folder(NAME [INTO target] [PRECOMPILED target] [LIBRARIES ...])
# An object library of every .cpp below the current folder but main.cpp. Whoever links INTO gets its objects.
function(add_folder name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "INTO;PRECOMPILED" "LIBRARIES")
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    target_precompile_headers(${name} REUSE_FROM ${arg_PRECOMPILED})
    if(arg_INTO)
        target_link_libraries(${arg_INTO} INTERFACE ${name} $<TARGET_OBJECTS:${name}>)
    endif()
endfunction()

# add_game_folder(NAME [LIBRARIES ...])
function(add_game_folder name)
    add_folder(${name} INTO whole_game ${ARGN})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(add_all_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
