# What `cmake --install` puts under the prefix: the library, the public headers, the command-line
# program, the README and the table's provenance, a CMake package (find_package(r1234ze), target
# r1234ze::r1234ze) and r1234ze.pc for pkg-config. Every file found from another is found by a
# relative path, so an installed tree or a release archive may be moved as a whole.
include(CMakePackageConfigHelpers)

install(TARGETS r1234ze EXPORT r1234zeTargets)
install(DIRECTORY include/ TYPE INCLUDE)
install(FILES README.md src/table/data/PROVENANCE.md TYPE DOC)
# Spreadsheet users of the DLL import this module into a workbook.
if(WIN32)
    install(FILES tools/vba/R1234ze.bas DESTINATION ${CMAKE_INSTALL_DATADIR}/r1234ze)
endif()

# The installed program finds the installed library beside it (on Windows the DLL sits in bin).
install(TARGETS r1234ze_cli)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    file(RELATIVE_PATH libraryFromProgram ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(r1234ze_cli PROPERTIES INSTALL_RPATH "$ORIGIN/${libraryFromProgram}")
endif()

set(packageDir ${CMAKE_INSTALL_LIBDIR}/cmake/r1234ze)
install(EXPORT r1234zeTargets NAMESPACE r1234ze:: FILE r1234zeConfig.cmake DESTINATION ${packageDir})
# The major version is the legacy ABI: 1.x satisfies a request for 1.0, 2.0 does not.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/r1234zeConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/r1234zeConfigVersion.cmake DESTINATION ${packageDir})

# r1234ze.pc names its prefix relative to its own folder (pkg-config's ${pcfiledir}).
set(pkgconfigDir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pkgconfigPrefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" pkgconfigPrefix "${pkgconfigPrefix}")
file(RELATIVE_PATH pkgconfigLibdir ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH pkgconfigIncludedir ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/r1234ze.pc.in ${PROJECT_BINARY_DIR}/r1234ze.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/r1234ze.pc DESTINATION ${pkgconfigDir})
