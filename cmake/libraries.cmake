# Every outside library, as an imported target. The Debian packages that hold them are in tools/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

foreach(package alsa bullet sdl2 epoxy x11 tinygltf stb freetype2 openal kissfft-float vorbisfile openxr libcurl libcrypto cpp-httplib libenet libsodium opus)
  pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET ${package})
endforeach()

find_library(HARFBUZZ_LIBRARY harfbuzz REQUIRED)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(recast INTERFACE IMPORTED)
target_include_directories(recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})
