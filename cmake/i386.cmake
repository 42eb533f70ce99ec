# The 32-bit (i386) builds: Debian's multilib g++ with -m32, floating point in
# SSE2 registers rather than the x87 stack so that float and double results
# match the 64-bit builds. Libraries come from Debian's i386 packages
# (/usr/lib/i386-linux-gnu), installed beside the 64-bit ones.
#   cmake -S . -B build/i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(vintrel_i386_flags "-m32 -msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "${vintrel_i386_flags}")
set(CMAKE_CXX_FLAGS_INIT "${vintrel_i386_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
