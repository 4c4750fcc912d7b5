# Options shared by every target of the project, carried by the interface target r1234ze_options.
add_library(r1234ze_options INTERFACE)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(r1234ze_options INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
        # The arithmetic of the kernels is specified operation by operation: no contraction to
        # fused multiply-adds. errno is never read, so the math functions need not set it.
        -ffp-contract=off -fno-math-errno)
    if(R1234ZE_WARNINGS_AS_ERRORS)
        target_compile_options(r1234ze_options INTERFACE -Werror)
    endif()
    if(R1234ZE_SANITIZE)
        set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
            -fno-omit-frame-pointer)
        target_compile_options(r1234ze_options INTERFACE ${sanitizers})
        target_link_options(r1234ze_options INTERFACE ${sanitizers})
    endif()
    if(R1234ZE_FUZZ)
        # Coverage for libFuzzer in every object; the fuzz target links the fuzzer itself.
        target_compile_options(r1234ze_options INTERFACE -fsanitize=fuzzer-no-link)
    endif()
    if(R1234ZE_SANITIZE_THREAD)
        target_compile_options(r1234ze_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
        target_link_options(r1234ze_options INTERFACE -fsanitize=thread)
    endif()
elseif(MSVC)
    target_compile_options(r1234ze_options INTERFACE /W4 /fp:precise)
    if(R1234ZE_WARNINGS_AS_ERRORS)
        target_compile_options(r1234ze_options INTERFACE /WX)
    endif()
endif()
