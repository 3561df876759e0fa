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

# Stand-ins for "every object of the engine", "every object of the engine, the services and the data files of the
# world's folders" (what a content tool links, so that an edit in the world relinks none) and "every object
# of the engine and the game". Each object library goes into exactly one of them.
add_library(whole_engine INTERFACE)
add_library(whole_services INTERFACE)
target_link_libraries(whole_services INTERFACE whole_engine)
add_library(whole_game INTERFACE)
target_link_libraries(whole_game INTERFACE whole_services)
target_include_directories(whole_game INTERFACE ${CMAKE_SOURCE_DIR}/src)

# add_folder(NAME [INTO target] [PRECOMPILED target] [DATA_FILES source...] [LIBRARIES ...])
# An object library of every .cpp below the current folder but main.cpp. Whoever links INTO gets its objects.
# DATA_FILES, paths below the current folder, form the object library NAME_files of their own, which goes into
# whole_services: the readers and writers of data files that the packer shares with the game. They may call nothing
# outside the engine, the services and other data files, or the packer fails to link.
function(add_folder name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "INTO;PRECOMPILED" "DATA_FILES;LIBRARIES")
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(parts ${name})
    if(arg_DATA_FILES)
        list(TRANSFORM arg_DATA_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        foreach(source IN LISTS arg_DATA_FILES)
            if(NOT source IN_LIST sources)
                message(FATAL_ERROR "${source}, a data file of ${name}, is no source of it")
            endif()
        endforeach()
        list(REMOVE_ITEM sources ${arg_DATA_FILES})
        add_library(${name}_files OBJECT ${arg_DATA_FILES})
        target_link_libraries(whole_services INTERFACE ${name}_files $<TARGET_OBJECTS:${name}_files>)
        list(APPEND parts ${name}_files)
    endif()
    add_library(${name} OBJECT ${sources})
    if(arg_INTO)
        target_link_libraries(${arg_INTO} INTERFACE ${name} $<TARGET_OBJECTS:${name}>)
    endif()
    if(arg_INTO MATCHES "^whole_(engine|services|game)$")
        set_property(GLOBAL APPEND PROPERTY GAME_LIBRARY_PARTS ${parts})
    endif()
    foreach(part IN LISTS parts)
        target_link_libraries(${part} PRIVATE ${arg_LIBRARIES})
        target_precompile_headers(${part} REUSE_FROM ${arg_PRECOMPILED})
    endforeach()
    set(FOLDER_PARTS ${parts} PARENT_SCOPE)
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

# add_game_folder(NAME [DATA_FILES source...] [LIBRARIES ...])
function(add_game_folder name)
    if(name IN_LIST FOLDERS_service)
        message(FATAL_ERROR "${name} is a service: add it with add_service_folder, which keeps what is above it out")
    endif()
    add_folder(${name} INTO whole_game ${ARGN})
    foreach(part IN LISTS FOLDER_PARTS)
        target_include_directories(${part} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    endforeach()
endfunction()

# add_service_folder(NAME [DATA_FILES source...] [LIBRARIES ...])
# A service sees itself, the services below it and the engine: its include root holds links to just those, so an
# include of a folder above it fails to build. So it links without the world, and goes into whole_services.
function(add_service_folder name)
    add_folder(${name} INTO whole_services ${ARGN})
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
    foreach(part IN LISTS FOLDER_PARTS)
        target_include_directories(${part} PRIVATE ${root})
    endforeach()
endfunction()

# Adds every sub-folder that has a CMakeLists.txt.
function(add_all_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# add_game_library()
# The shared library tolvane_game of every object in whole_game, and game_library: it, with the usage of each of
# those object libraries but none of their objects. The test programs and fuzz targets of the game link
# game_library: each of them would otherwise carry a whole copy of the game, some 250 MB under the sanitizers. The
# client itself and the figures of ./bench link whole_game, as shipped. A program that links game_library must
# link no object of whole_game besides, or the game's registrations run twice.
function(add_game_library)
    file(CONFIGURE OUTPUT game_library.cpp CONTENT "")
    add_library(tolvane_game SHARED ${CMAKE_CURRENT_BINARY_DIR}/game_library.cpp)
    target_link_libraries(tolvane_game PRIVATE whole_game)
    get_property(parts GLOBAL PROPERTY GAME_LIBRARY_PARTS)
    add_library(game_library INTERFACE)
    target_link_libraries(game_library INTERFACE tolvane_game ${parts})
    target_include_directories(game_library INTERFACE ${CMAKE_SOURCE_DIR}/src)
    # The program's definitions of what the library defines too (singletons' statics, a replaced operator new)
    # are the ones both use.
    target_link_options(game_library INTERFACE -rdynamic)
endfunction()
