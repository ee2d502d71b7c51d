# Cross-compiling the 32-bit Windows program with MinGW-w64, its runtime with Windows threads (the
# win32 thread model). The POSIX model's thread library, linked in statically, calls functions that
# Windows has only from Vista on (GetTickCount64), and the program must start on Windows XP; the few
# locks it needs are its own, over critical sections (base/lock.h).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CORVANE_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${CORVANE_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${CORVANE_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER  ${CORVANE_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${CORVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Everything static: the program may import nothing but the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
