# Makes the sample's two releases: PACKAGE, what a player installs, and CONTENT, the content server's folder
# with a newer release; also FOLDER-PACKAGE, the package with its data in plain files. Run with -DPACKER=... -DSOURCE=... -DLUAKIT=... -DOUTPUT=...
# -DTUNE=...

set(platform Linux)
set(work ${OUTPUT}/work)
file(REMOVE_RECURSE ${OUTPUT}/package ${OUTPUT}/content ${work})

function(run)
    execute_process(COMMAND ${PACKER} ${ARGN} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "tolvane-pack ${ARGN} failed")
    endif()
endfunction()

# Release 1: the game's sources, with the runtime's start module in the base bundle.
file(COPY ${SOURCE}/game/ DESTINATION ${work}/release1)
file(COPY ${LUAKIT} DESTINATION ${work}/release1/base.ab)
set(bundles ${OUTPUT}/package/${platform})
set(content ${OUTPUT}/content/${platform})
run(bundles ${work}/release1 ${bundles})
# The world is not in the package: the content server offers it as a group of its own, made of the sources
# in "world", the generated figure, the crowd's generated body and the generated music.
set(world ${work}/world)
file(COPY ${SOURCE}/world/ DESTINATION ${world})
run(figure ${work}/figure)
file(COPY ${work}/figure/figure.glb DESTINATION ${world}/actors/body.ab)
file(COPY ${work}/figure/figure_hair.glb DESTINATION ${world}/actors/hair.ab)
file(COPY ${work}/figure/figure_sword.glb DESTINATION ${world}/actors/sword.ab)
run(crowd-body ${work}/crowd)
file(COPY ${work}/crowd/crowd_body.glb DESTINATION ${world}/actors/crowd.ab)
file(MAKE_DIRECTORY ${world}/sound/music.ab)
execute_process(COMMAND ${TUNE} ${world}/sound/music.ab/meadow.wav RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the music could not be made")
endif()
run(bundles ${world} ${work}/world-bundles)
# Its bundles depend on no others, so the package's manifest stands for them too.
file(REMOVE ${work}/world-bundles/${platform})
# The package carries the list of what it holds itself.
run(publish ${bundles} ${work}/package-release --version 1)
file(COPY ${work}/package-release/assetbundleServerInfo.bytes DESTINATION ${bundles})
file(COPY ${bundles}/ ${work}/world-bundles/ DESTINATION ${work}/content1)
file(COPY ${SOURCE}/package/AppConfig.json DESTINATION ${OUTPUT}/package)

# Release 2: release 1 with the files of "release2" in place of their namesakes.
file(COPY ${work}/release1/ DESTINATION ${work}/release2)
# file(COPY) would skip a replacement that bears the same time as the file it replaces.
file(GLOB_RECURSE changed RELATIVE ${SOURCE}/release2 ${SOURCE}/release2/*)
foreach(path IN LISTS changed)
    file(COPY_FILE ${SOURCE}/release2/${path} ${work}/release2/${path})
endforeach()
run(bundles ${work}/release2 ${work}/release2-bundles)
file(COPY ${work}/world-bundles/ DESTINATION ${work}/release2-bundles)
# Only what changed goes to the content server under release 2; the rest stays under release 1.
run(publish ${work}/content1 ${content} --version 1 --groups ${SOURCE}/world.groups)
run(publish ${work}/release2-bundles ${content} --version 2 --groups ${SOURCE}/world.groups)

# The same package with its data in plain files: the installation unpacks them from "data.zip".
set(folder_package ${OUTPUT}/folder-package)
set(files ${work}/files)
file(REMOVE_RECURSE ${folder_package} ${files})
file(COPY ${bundles} DESTINATION ${folder_package})
# The entry module becomes "lua.main"; the base bundle's other modules stay "luakit.*".
file(GLOB base_scripts ${SOURCE}/game/base.ab/*.lua)
list(REMOVE_ITEM base_scripts ${SOURCE}/game/base.ab/main.lua)
file(COPY ${LUAKIT} ${base_scripts} DESTINATION ${files}/luakit)
file(GLOB scripts ${SOURCE}/game/base.ab/main.lua ${SOURCE}/game/binary.ab/*.lua)
file(COPY ${scripts} DESTINATION ${files}/lua)
file(GLOB_RECURSE data RELATIVE ${SOURCE}/game/config.ab ${SOURCE}/game/config.ab/*)
foreach(path IN LISTS data)
    set(source ${SOURCE}/game/config.ab/${path})
    if(path MATCHES "^(.*)\\.table\\.json$")
        run(table ${source} ${files}/config/${CMAKE_MATCH_1}.data)
    elseif(path MATCHES "^(.*)\\.schema\\.json$")
        run(schema ${source} ${files}/config/${CMAKE_MATCH_1}.bytes)
    elseif(path MATCHES "^(.*)\\.ints\\.json$")
        run(ints ${source} ${files}/config/${CMAKE_MATCH_1}.bytes)
    elseif(path MATCHES "^(.*)\\.grid\\.json$")
        # The walk grid is taken from the packed configuration bundle.
        string(REPLACE "/" "." entry "${CMAKE_MATCH_1}.bytes")
        string(TOLOWER "${entry}" entry)
        file(MAKE_DIRECTORY ${work}/grids)
        execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${bundles}/config.ab ${entry}
                        WORKING_DIRECTORY ${work}/grids RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${entry} is not in config.ab")
        endif()
        configure_file(${work}/grids/${entry} ${files}/config/${CMAKE_MATCH_1}.bytes COPYONLY)
    else()
        configure_file(${source} ${files}/config/${path} COPYONLY)
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${folder_package}/data.zip --format=zip luakit lua config
                WORKING_DIRECTORY ${files} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "data.zip could not be made")
endif()
file(READ ${SOURCE}/package/AppConfig.json config)
string(REGEX REPLACE "\ndata_from_bundle:[^\n]*" "\ndata_from_bundle:false" config "${config}")
string(REGEX REPLACE "\nentry:[^\n]*" "\nentry:lua.main" config "${config}")
string(REGEX REPLACE "\ninstall_bundles:[^\n]*" "\ninstall_bundles:/data.zip" config "${config}")
file(WRITE ${folder_package}/AppConfig.json "${config}")

# The package's configuration stands for the whole output, and file(COPY) gave it its source's time: it is made
# as new as the packing, so that a build with nothing changed does not pack again.
file(TOUCH ${OUTPUT}/package/AppConfig.json)
