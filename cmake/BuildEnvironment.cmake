# R1234ZE_BUILD_ENVIRONMENT: the compiler, its real version and its target, for getVersion's
# build-environment text, for example "GNU 12.2.0 x86_64-w64-mingw32".
#
# Debian's MinGW-w64 GCC calls itself "12-posix" (or "12-win32") and defines __GNUC_MINOR__ and
# __GNUC_PATCHLEVEL__ as 0, so CMake reports 12.0.0. There the version comes from the package
# that installed the compiler.
function(r1234ze_compiler_version out)
    set(version ${CMAKE_CXX_COMPILER_VERSION})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpfullversion
            OUTPUT_VARIABLE reported OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(reported AND NOT reported MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
            set(version ${reported})
            find_program(R1234ZE_DPKG_QUERY dpkg-query)
            mark_as_advanced(R1234ZE_DPKG_QUERY)
            file(REAL_PATH ${CMAKE_CXX_COMPILER} compiler)
            if(R1234ZE_DPKG_QUERY)
                execute_process(COMMAND ${R1234ZE_DPKG_QUERY} -S ${compiler}
                    OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
                if(owner MATCHES "^([^:]+):")
                    execute_process(COMMAND ${R1234ZE_DPKG_QUERY} -W -f=\${Version} ${CMAKE_MATCH_1}
                        OUTPUT_VARIABLE packageVersion ERROR_QUIET)
                    if(packageVersion MATCHES "^([0-9]+:)?([0-9]+\\.[0-9]+\\.[0-9]+)")
                        set(version ${CMAKE_MATCH_2})
                    endif()
                endif()
            endif()
        endif()
    endif()
    set(${out} ${version} PARENT_SCOPE)
endfunction()

function(r1234ze_compiler_target out)
    set(target ${CMAKE_CXX_COMPILER_TARGET})
    if(NOT target AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
            OUTPUT_VARIABLE target OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT target)
        set(target ${CMAKE_SYSTEM_PROCESSOR}-${CMAKE_SYSTEM_NAME})
    endif()
    set(${out} ${target} PARENT_SCOPE)
endfunction()

r1234ze_compiler_version(compilerVersion)
r1234ze_compiler_target(compilerTarget)
set(R1234ZE_BUILD_ENVIRONMENT "${CMAKE_CXX_COMPILER_ID} ${compilerVersion} ${compilerTarget}")
unset(compilerVersion)
unset(compilerTarget)
