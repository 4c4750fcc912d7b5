# Builds every README code block marked <!-- example: NAME --> as program NAME against the
# library, and runs it as a test: the README's examples stay true.
include(${CMAKE_CURRENT_LIST_DIR}/readmeCodeBlocks.cmake)

function(r1234ze_readme_examples readme)
    r1234ze_readme_code_blocks(${readme} example names)
    foreach(name IN LISTS names)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/readme/${name})
        file(WRITE ${source} "${readme_${name}}\n")
        string(MAKE_C_IDENTIFIER "readme_${name}" target)
        add_executable(${target} ${source})
        target_link_libraries(${target} PRIVATE r1234ze r1234ze_options)
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/include)
        add_test(NAME ${target} COMMAND ${target})
    endforeach()
endfunction()
