// Symbol visibility of the library's internal declarations.
#ifndef VAPORA_TABLE_VISIBILITY_H
#define VAPORA_TABLE_VISIBILITY_H

#if defined(_WIN32) || defined(__CYGWIN__)
#define VAPORA_HIDDEN
#else
#define VAPORA_HIDDEN __attribute__((visibility("hidden")))
#endif

#endif
