# GoogleTest for the unit tests: the system's where find_package finds it,
# else the release below, from FETCHCONTENT_SOURCE_DIR_GOOGLETEST where a
# cross build names a copy of its source (Debian's /usr/src/googletest),
# else downloaded. Only gtest itself, installed nowhere.
include(FetchContent)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
FetchContent_Declare(googletest
  URL https://github.com/google/googletest/archive/refs/tags/release-1.12.1.tar.gz
  URL_HASH SHA256=81964fe578e9bd7c94dfdb09c8e4d6e6759e19967e397dbea48d1c10e45d0df2
  FIND_PACKAGE_ARGS NAMES GTest)
FetchContent_MakeAvailable(googletest)
