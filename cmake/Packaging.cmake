# Release archives of the installed tree (`cpack` in the build directory): a .tar.gz built on
# Linux, a .zip built for Windows. Only for a build of this project itself, since CPack writes
# its configuration at the top of the build tree.
if(NOT PROJECT_IS_TOP_LEVEL)
    return()
endif()
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
    set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
include(CPack)
