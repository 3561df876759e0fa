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

# The folders of src/, lowest first, as the layout table of docs/architecture.md lists them: FOLDERS_<layer> holds
# those of one layer (platform, service, world, top), and FOLDERS_IN_ORDER all of them.
set(LAYOUT_PAGE ${CMAKE_SOURCE_DIR}/docs/architecture.md)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LAYOUT_PAGE})
set(layout_row "^\\| `src/([a-z_]+)/` \\| ([a-z]+) \\|")
file(STRINGS ${LAYOUT_PAGE} rows REGEX "${layout_row}")
foreach(row IN LISTS rows)
    if(row MATCHES "${layout_row}")
        list(APPEND FOLDERS_IN_ORDER ${CMAKE_MATCH_1})
        list(APPEND FOLDERS_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
    endif()
endforeach()
if(NOT FOLDERS_service OR NOT FOLDERS_world)
    message(FATAL_ERROR "${LAYOUT_PAGE} lists no service or world folders in its layout table")
endif()

# add_game_folder(NAME [LIBRARIES ...])
function(add_game_folder name)
    if(name IN_LIST FOLDERS_service)
        message(FATAL_ERROR "${name} is a service: add it with add_service_folder, which keeps what is above it out")
    endif()
    add_folder(${name} INTO whole_game ${ARGN})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
endfunction()

# add_service_folder(NAME [LIBRARIES ...])
# A service sees itself, the services below it and the engine: its include root holds links to just those, so an
# include of a folder above it fails to build.
function(add_service_folder name)
    add_folder(${name} INTO whole_game ${ARGN})
    list(FIND FOLDERS_service ${name} rank)
    if(rank EQUAL -1)
        message(FATAL_ERROR "${name} is no service in the layout table of ${LAYOUT_PAGE}")
    endif()

    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    file(GLOB old_links LIST_DIRECTORIES true ${root}/*)
    if(old_links)
        file(REMOVE ${old_links})
    endif()
    list(SUBLIST FOLDERS_service 0 ${rank} below)
    foreach(folder IN LISTS FOLDERS_platform below ITEMS ${name})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${name} PRIVATE ${root})
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(add_all_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
