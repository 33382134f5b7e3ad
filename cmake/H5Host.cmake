# Ninja re-runs automoc only for the inputs it saw last time, so a file that appears in an
# existing build would get no moc. The globs re-run configure when files appear; dropping
# automoc's stamp and parse cache then makes it look at every file again.
function(h5host_refresh_automoc target)
  file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp
              ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_autogen.dir/ParseCache.txt)
endfunction()

# One static library per source folder: every .h/.cpp in the folder belongs to it,
# so adding a class never touches the build files. A folder with no sources yet
# is an interface library, so the layers above it link the same way either way.
function(h5host_library target dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    file(GLOB all CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    add_library(${target} STATIC ${all})
    h5host_refresh_automoc(${target})
    target_include_directories(${target} PUBLIC ${dir})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${dir})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# One Qt Test executable per library folder of tests/; each test file registers
# its classes with H5HOST_TEST(Class) and every class becomes a CTest test.
# DESKTOP: each class runs on the xcb platform of a private X server (tests/desktop/xvfb-exec)
# instead of offscreen, 1600x900 unless SCREENS names another size for it (Class=WIDTHxHEIGHT).
function(h5host_tests name dir)
  cmake_parse_arguments(ARG "DESKTOP" "" "LINKS;SCREENS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  set(exe tst_${name})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE h5host_testsupport ${ARG_LINKS})
  h5host_refresh_automoc(${exe})
  foreach(src ${sources})
    if(src MATCHES "\\.cpp$")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
      file(STRINGS ${src} lines REGEX "^H5HOST_TEST\\(")
      foreach(line ${lines})
        string(REGEX REPLACE "^H5HOST_TEST\\(([A-Za-z0-9_]+)\\).*" "\\1" cls "${line}")
        set(env "H5HOST_RESOURCES=${PROJECT_SOURCE_DIR}/resources;H5HOST_TEST_PAGES=${PROJECT_SOURCE_DIR}/tests/support/pages")
        if(ARG_DESKTOP)
          set(screen 1600x900)
          foreach(entry ${ARG_SCREENS})
            if(entry MATCHES "^${cls}=(.+)$")
              set(screen ${CMAKE_MATCH_1})
            endif()
          endforeach()
          add_test(NAME ${name}.${cls} COMMAND ${PROJECT_SOURCE_DIR}/tests/desktop/xvfb-exec ${screen} $<TARGET_FILE:${exe}> ${cls})
        else()
          add_test(NAME ${name}.${cls} COMMAND ${exe} ${cls})
          list(APPEND env "QT_QPA_PLATFORM=offscreen")
        endif()
        set_tests_properties(${name}.${cls} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
      endforeach()
    endif()
  endforeach()
endfunction()

# The platform foundation library, which the fuzz build (fuzz/) makes on its own too.
function(h5host_platform_foundation_library)
  h5host_library(h5host_platform_foundation ${PROJECT_SOURCE_DIR}/src/platform/foundation LINKS
    Qt6::Core PkgConfig::LIBSECRET PkgConfig::LIBPLIST)
  target_compile_definitions(h5host_platform_foundation PRIVATE
    H5HOST_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
endfunction()
