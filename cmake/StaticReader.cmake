# The reader linked statically starts in about half the time and takes
# about half the memory: the dynamic loader has nothing to do, and only the
# library code the reader runs is paged in. Where the static C library or
# the terminfo (or curses) archives are missing, the C++ and GCC runtimes
# alone are linked statically (their loading and relocation is most of the
# loader's work),
# and where those are missing too the reader is linked as usual.
include(CheckCXXSourceCompiles)

option(QUIRE_STATIC_READER "Link the reader statically where the static libraries are there" ON)

# `library` is TERMINFO for a program of terminfo alone, CURSES for one of
# the curses screen.
function(quire_link_statically target library)
  if(NOT QUIRE_STATIC_READER OR QUIRE_SANITIZE)
    return()
  endif()
  set(CMAKE_REQUIRED_QUIET ON)
  set(CMAKE_REQUIRED_INCLUDES ${NCURSESW_INCLUDE_DIRS})
  set(CMAKE_REQUIRED_FLAGS ${NCURSESW_CFLAGS_OTHER})
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  if(library STREQUAL TERMINFO)
    set(libraries ${TINFO_STATIC_LIBRARIES})
    set(call "setupterm(nullptr, 1, nullptr)")
  else()
    set(libraries ${NCURSESW_STATIC_LIBRARIES})
    set(call "newterm(nullptr, nullptr, nullptr) != nullptr")
  endif()
  set(CMAKE_REQUIRED_LIBRARIES ${libraries})
  check_cxx_source_compiles("
    #include <curses.h>
    #include <term.h>
    #include <string>
    int main(int argc, char**) { return ${call} && std::string(argc, 'x').empty(); }
  " QUIRE_HAVE_STATIC_${library})
  if(QUIRE_HAVE_STATIC_${library})
    target_link_options(${target} PRIVATE -static)
    target_link_libraries(${target} PRIVATE ${libraries})
    message(STATUS "The reader is linked statically")
    return()
  endif()
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
  set(CMAKE_REQUIRED_LIBRARIES)
  check_cxx_source_compiles([[
    #include <string>
    int main(int argc, char**) { return std::string(argc, 'x').empty(); }
  ]] QUIRE_HAVE_STATIC_CXX_RUNTIME)
  if(QUIRE_HAVE_STATIC_CXX_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    message(STATUS "The reader is linked with the C++ runtime static, the C library shared")
  else()
    message(STATUS "The reader is linked with shared libraries only")
  endif()
endfunction()
