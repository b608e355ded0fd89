# lld links the big game and test binaries several times faster than the default linker; it is used
# whenever the compiler accepts it (turn off with -DTORVI_USE_LLD=OFF).
option(TORVI_USE_LLD "link with lld when it is installed" ON)
if(TORVI_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TORVI_HAVE_LLD)
  if(TORVI_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
