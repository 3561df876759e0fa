# Every library comes from the system (scripts/packages.txt) and is offered as a target dep::NAME.

find_package(PkgConfig REQUIRED)

function(dependency_from_pkg_config name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

function(dependency_from_files name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADER;FOLDER" "LIBRARIES")
    add_library(dep::${name} INTERFACE IMPORTED GLOBAL)
    if(arg_HEADER)
        find_path(${name}_INCLUDE ${arg_HEADER} PATH_SUFFIXES ${arg_FOLDER} REQUIRED)
        target_include_directories(dep::${name} INTERFACE ${${name}_INCLUDE})
    endif()
    foreach(library IN LISTS arg_LIBRARIES)
        find_library(${library}_LIBRARY ${library} REQUIRED)
        target_link_libraries(dep::${name} INTERFACE ${${library}_LIBRARY})
    endforeach()
endfunction()

dependency_from_pkg_config(benchmark benchmark)
dependency_from_pkg_config(bullet bullet)
dependency_from_pkg_config(crypto libcrypto)
dependency_from_pkg_config(curl libcurl)
dependency_from_pkg_config(fmt fmt)
dependency_from_pkg_config(freetype freetype2)
dependency_from_pkg_config(gles egl glesv2)
dependency_from_pkg_config(httplib cpp-httplib)
dependency_from_pkg_config(luajit luajit)
dependency_from_pkg_config(openal openal)
dependency_from_pkg_config(pcre2 libpcre2-8)
dependency_from_pkg_config(sdl sdl2)
dependency_from_pkg_config(zip libzip)
dependency_from_pkg_config(zlib zlib)

# The modules' own pkg-config files would pull in a second Lua.
dependency_from_files(lua_modules LIBRARIES
    lua5.1-cjson lua5.1-compat53-string lua5.1-lpeg lua5.1-mime lua5.1-socket)
find_path(LUA_SOCKET_FOLDER socket.lua PATHS /usr/share/lua/5.1 /usr/local/share/lua/5.1 REQUIRED)

dependency_from_files(recast HEADER Recast.h FOLDER recastnavigation LIBRARIES Recast Detour DetourTileCache)
dependency_from_files(stb HEADER stb/stb_image.h LIBRARIES stb)
dependency_from_files(tinygltf HEADER tiny_gltf.h LIBRARIES tinygltf)

find_package(GTest CONFIG REQUIRED)
