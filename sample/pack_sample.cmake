# Makes the sample's two releases: PACKAGE, what a player installs, and CONTENT, the content server's folder
# with a newer release. Run with -DPACKER=... -DSOURCE=... -DLUAKIT=... -DOUTPUT=...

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
run(bundles ${work}/release1 ${bundles})
run(list ${bundles} ${bundles}/assetbundleServerInfo.bytes --version 1)
file(COPY ${SOURCE}/package/AppConfig.json DESTINATION ${OUTPUT}/package)

# Release 2: release 1 with the files of "release2" in place of their namesakes.
file(COPY ${work}/release1/ DESTINATION ${work}/release2)
# file(COPY) would skip a replacement that bears the same time as the file it replaces.
file(GLOB_RECURSE changed RELATIVE ${SOURCE}/release2 ${SOURCE}/release2/*)
foreach(path IN LISTS changed)
    file(COPY_FILE ${SOURCE}/release2/${path} ${work}/release2/${path})
endforeach()
run(bundles ${work}/release2 ${work}/release2-bundles)
run(list ${work}/release2-bundles ${OUTPUT}/content/${platform}/assetbundleServerInfo.bytes --version 2
    --base ${bundles}/assetbundleServerInfo.bytes --content ${OUTPUT}/content/${platform})
