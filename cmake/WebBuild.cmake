# The browser build: library targets under the names the desktop build uses, the page around the
# game and the files it serves. Everything lands in ${CMAKE_BINARY_DIR}/site, ready to serve.

set(ZENTRAK_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(ZENTRAK_PAGE_DIR ${CMAKE_SOURCE_DIR}/src/platform/web/page)

# SDL's satellite library exports only its static target.
foreach(lib SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()

# Fonts: the first download holds the Latin, display and icon faces; the faces for Chinese,
# Japanese, Korean and Thai are fetched when a language needs one.
set(ZENTRAK_FONTS_FIRST
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
set(ZENTRAK_FONTS_ON_DEMAND
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
  /usr/share/fonts/truetype/tlwg/Loma.ttf
  /usr/share/fonts/truetype/tlwg/Loma-Bold.ttf)

# The web build's own sources: bundled fonts instead of fontconfig; the page calls need SDL.
# The bundled fonts sit with the page but are the window front-end's, so they build with it.
function(zentrak_web_sources)
  set(bundled ${CMAKE_SOURCE_DIR}/src/platform/web/FontLibraryBundled.cpp)
  get_target_property(sources zentrak_platform SOURCES)
  list(REMOVE_ITEM sources ${bundled})
  set_target_properties(zentrak_platform PROPERTIES SOURCES "${sources}")
  get_target_property(sources zentrak_fonts SOURCES)
  list(FILTER sources EXCLUDE REGEX "FontLibraryFontconfig\\.cpp$")
  list(APPEND sources ${bundled})
  set_target_properties(zentrak_fonts PROPERTIES SOURCES "${sources}")
  target_link_libraries(zentrak_platform PUBLIC SDL2::SDL2)
  target_link_libraries(zentrak_fonts PUBLIC SDL2_ttf::SDL2_ttf)
  # The line breakers, where scripts/build-web-libs.sh could build them: without, lines break at
  # spaces. Each found is also a definition for the line breaker (ZENTRAK_WEB_UNIBREAK, ...), so
  # that a library built later recompiles it.
  foreach(lib unibreak thai datrie)
    find_library(ZENTRAK_WEB_${lib} ${lib})
    if(ZENTRAK_WEB_${lib})
      target_link_libraries(zentrak_fonts PUBLIC ${ZENTRAK_WEB_${lib}})
      string(TOUPPER ${lib} name)
      target_compile_definitions(zentrak_fonts PRIVATE ZENTRAK_WEB_${name})
    endif()
  endforeach()
endfunction()

# What every page of ours links with. CMake would mangle the '$' of the library names on the
# command line: they come in a file.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
set(ZENTRAK_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json)

# Every file a browser fetches is also kept compressed beside itself (x.gz, and x.br when Debian's
# brotli is there), as a static host serves them (nginx's gzip_static, scripts/serve-web.py):
# compressed once at build time, at the highest levels, never per request.
find_program(ZENTRAK_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(ZENTRAK_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)  # the host tools, not the target prefix
function(zentrak_compress_commands out)
  set(commands "")
  foreach(file IN LISTS ARGN)
    list(APPEND commands COMMAND ${ZENTRAK_GZIP} -9 -n -k -f ${file})
    if(ZENTRAK_BROTLI)
      list(APPEND commands COMMAND ${ZENTRAK_BROTLI} -q 11 -k -f ${file})
    endif()
  endforeach()
  set(${out} ${commands} PARENT_SCOPE)
endfunction()

# Files laid down at configure time are compressed then too (CMake configures again when one
# of them changes). Both tools give the copy its file's time: a copy with another time is stale.
function(zentrak_compress_now)
  foreach(file IN LISTS ARGN)
    file(TIMESTAMP ${file} made "%s")
    foreach(tool gzip brotli)
      set(copy ${file}.gz)
      set(command ${ZENTRAK_GZIP} -9 -n -k -f ${file})
      if(tool STREQUAL brotli)
        if(NOT ZENTRAK_BROTLI)
          continue()
        endif()
        set(copy ${file}.br)
        set(command ${ZENTRAK_BROTLI} -q 11 -k -f ${file})
      endif()
      file(TIMESTAMP ${copy} copied "%s")
      if(NOT copied STREQUAL made)
        execute_process(COMMAND ${command} COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endforeach()
endfunction()

# The baseline of the start-up figure (bench/web/measure.mjs): a bare SDL page, built alike.
add_executable(bare_sdl_page EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/BareSdl.cpp)
target_link_libraries(bare_sdl_page PRIVATE SDL2::SDL2)
target_link_options(bare_sdl_page PRIVATE ${ZENTRAK_WEB_LINK_OPTIONS})
set_target_properties(bare_sdl_page PROPERTIES OUTPUT_NAME bare SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ZENTRAK_SITE_DIR}/bench)
configure_file(${CMAKE_SOURCE_DIR}/bench/web/bare.html ${ZENTRAK_SITE_DIR}/bench/bare.html COPYONLY)
zentrak_compress_now(${ZENTRAK_SITE_DIR}/bench/bare.html)
zentrak_compress_commands(compress ${ZENTRAK_SITE_DIR}/bench/bare.js ${ZENTRAK_SITE_DIR}/bench/bare.wasm)
add_custom_command(TARGET bare_sdl_page POST_BUILD ${compress} VERBATIM)

function(zentrak_web_page target)
  set(first_fonts ${CMAKE_BINARY_DIR}/fonts-first)
  file(MAKE_DIRECTORY ${first_fonts} ${ZENTRAK_SITE_DIR}/fonts)
  file(COPY ${ZENTRAK_FONTS_FIRST} DESTINATION ${first_fonts})
  file(COPY ${ZENTRAK_FONTS_ON_DEMAND} DESTINATION ${ZENTRAK_SITE_DIR}/fonts)
  # libthai's word list is fetched with the Thai fonts.
  set(on_demand ${ZENTRAK_FONTS_ON_DEMAND})
  find_file(ZENTRAK_THAI_WORDS thbrk.tri PATH_SUFFIXES share/libthai NO_DEFAULT_PATH PATHS ${CMAKE_PREFIX_PATH})
  if(ZENTRAK_THAI_WORDS)
    file(COPY ${ZENTRAK_THAI_WORDS} DESTINATION ${ZENTRAK_SITE_DIR}/fonts)
    list(APPEND on_demand ${ZENTRAK_THAI_WORDS})
  endif()
  # The PNG icons are icon.svg drawn at 192 and 512 pixels (full bleed, the ball and the line's
  # middle inside the circle a maskable icon keeps).
  foreach(file index.html phone.js sw.js manifest.webmanifest icon.svg icon-192.png icon-512.png)
    configure_file(${ZENTRAK_PAGE_DIR}/${file} ${ZENTRAK_SITE_DIR}/${file} COPYONLY)
  endforeach()
  set(page_files index.html phone.js sw.js manifest.webmanifest icon.svg)  # PNGs are compressed already
  foreach(font IN LISTS on_demand)
    get_filename_component(name ${font} NAME)
    list(APPEND page_files fonts/${name})
  endforeach()
  list(TRANSFORM page_files PREPEND ${ZENTRAK_SITE_DIR}/)
  zentrak_compress_now(${page_files})
  zentrak_compress_commands(compress ${ZENTRAK_SITE_DIR}/zentrak.js ${ZENTRAK_SITE_DIR}/zentrak.wasm
    ${ZENTRAK_SITE_DIR}/zentrak.data)
  add_custom_command(TARGET ${target} POST_BUILD ${compress} VERBATIM)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ZENTRAK_SITE_DIR})
  target_link_options(${target} PRIVATE ${ZENTRAK_WEB_LINK_OPTIONS} -sFORCE_FILESYSTEM=1 -lidbfs.js
    "SHELL:--pre-js ${ZENTRAK_PAGE_DIR}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${first_fonts}@/fonts")
  # The data package is made at link time: relink when the page's script or an asset changes.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZENTRAK_PAGE_DIR}/pre.js ${assets})
endfunction()

# zentrak-replay.js: the replay verifier for node (node zentrak-replay.js FILE [--verify]), the
# same program as the desktop's zentrak-replay. It reads the real file system (the replay given,
# the level pieces in assets/ beside it).
function(zentrak_web_replay_tool target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1 -sEXPORTED_FUNCTIONS=_main,_malloc)
endfunction()
