# Cross-builds the 64-bit Windows DLL, the programs and the tests with MinGW-w64, and runs them
# under Wine. The posix-thread compilers are needed: the win32-thread ones lack std::mutex, which
# GoogleTest uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(R1234ZE_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${R1234ZE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${R1234ZE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${R1234ZE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${R1234ZE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread are linked in, so the DLL and the programs import only
# Windows system DLLs: a user's machine has no libstdc++-6.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

# Tests and test discovery run the programs under Wine, in a prefix of the build tree's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/runUnderWine.sh ${CMAKE_BINARY_DIR}/wine-prefix)
