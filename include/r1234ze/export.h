/* How the library's C functions are declared: exported from the shared library (imported by its
 * hosts on Windows), with the platform's C calling convention. Shared by r1234ze.h and the
 * headers of this folder. */
#ifndef R1234ZE_EXPORT_H
#define R1234ZE_EXPORT_H

#if defined(_WIN32) || defined(__CYGWIN__)
#ifdef R1234ZE_BUILDING_LIBRARY
#define R1234ZE_API __declspec(dllexport)
#else
#define R1234ZE_API __declspec(dllimport)
#endif
#define R1234ZE_CALL __cdecl
#else
#define R1234ZE_API __attribute__((visibility("default")))
#define R1234ZE_CALL
#endif

#define R1234ZE_EXPORT(result) R1234ZE_API result R1234ZE_CALL

#endif
