# GoogleTest for the tests: the installed package, or else built from the sources Debian's
# googletest package installs (there is no MinGW GoogleTest package to find).
find_package(GTest QUIET)
if(NOT GTest_FOUND)
    set(R1234ZE_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources, built when no GoogleTest package is found")
    if(NOT EXISTS ${R1234ZE_GOOGLETEST_SOURCES}/CMakeLists.txt)
        message(FATAL_ERROR "GoogleTest not found: install it, or set R1234ZE_GOOGLETEST_SOURCES to its sources")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${R1234ZE_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
