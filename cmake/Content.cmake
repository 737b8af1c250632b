# Built content: textures from SVG, sound effects from sox recipes, music from ABC and the
# fonts, all written under ${STREET_CONTENT_DIR} by the `content` target (part of ALL).
# One custom command per file, so only changed sources rebuild and make -j builds in parallel.
# Names may contain spaces and punctuation: every path goes through CMake lists and VERBATIM,
# never through a hand-quoted shell string.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(STREET_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(STREET_SOX sox REQUIRED)
find_program(STREET_ABC2MIDI abc2midi REQUIRED)
find_program(STREET_FLUIDSYNTH fluidsynth REQUIRED)
find_program(STREET_OGGENC oggenc REQUIRED)
set(STREET_SOUNDFONT /usr/share/sounds/sf2/FluidR3_GM.sf2 CACHE FILEPATH "General MIDI soundfont for the music")
if(NOT EXISTS ${STREET_SOUNDFONT})
  message(FATAL_ERROR "Content: soundfont ${STREET_SOUNDFONT} is missing (Debian package fluid-soundfont-gm)")
endif()

set(_content_tool ${CMAKE_SOURCE_DIR}/tools/content/content_build.py)
set(_content_outputs)
set(_content_names_textures)
set(_content_names_sounds)
set(_content_names_music)
set(_content_names_fonts)
set(_content_slice_tables)

# Adds one build step: ${kind} turns ${src} into ${out}; ${extra} are further inputs.
function(_content_step kind src out)
  file(RELATIVE_PATH _rel ${STREET_CONTENT_DIR} ${out})
  add_custom_command(OUTPUT ${out}
    COMMAND Python3::Interpreter ${_content_tool} ${kind} ${src} ${out} --soundfont ${STREET_SOUNDFONT}
    DEPENDS ${src} ${_content_tool} ${ARGN}
    COMMENT "Content ${_rel}"
    VERBATIM)
  set(_content_outputs ${_content_outputs} ${out} PARENT_SCOPE)
endfunction()

# Fails the configure step when two sources would build the same output name.
function(_content_claim kind name src)
  string(MD5 _key "${kind}/${name}")
  get_property(_owner GLOBAL PROPERTY STREET_CONTENT_${_key})
  if(_owner)
    message(FATAL_ERROR "Content: ${kind} \"${name}\" comes from both\n  ${_owner}\n  ${src}\nrename one of them")
  endif()
  set_property(GLOBAL PROPERTY STREET_CONTENT_${_key} "${src}")
endfunction()

# Textures: assets/art/**/<name>.svg -> textures/<name>.png (optional size in <name>.svg.json).
file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS ${STREET_ASSETS_DIR}/art/*.svg)
file(GLOB_RECURSE _svg_sidecars CONFIGURE_DEPENDS ${STREET_ASSETS_DIR}/art/*.svg.json)
list(SORT _svgs)
foreach(src IN LISTS _svgs)
  get_filename_component(name ${src} NAME)
  string(REGEX REPLACE "\\.svg$" "" name "${name}")
  _content_claim(texture "${name}" ${src})
  set(extra)
  set(sliced FALSE)
  if(EXISTS ${src}.json)
    set(extra ${src}.json)
    # A sidecar with "slice" makes a nine-slice picture: a compact PNG plus its table for the manifest.
    file(READ ${src}.json _sidecar)
    string(JSON _slice ERROR_VARIABLE _no_slice GET "${_sidecar}" slice)
    if(NOT _no_slice)
      set(sliced TRUE)
    endif()
  endif()
  set(png ${STREET_CONTENT_DIR}/textures/${name}.png)
  if(sliced)
    set(table ${STREET_CONTENT_DIR}/slices/${name}.json)
    add_custom_command(OUTPUT ${png} ${table}
      COMMAND Python3::Interpreter ${_content_tool} texture ${src} ${png} --slice-out ${table}
      DEPENDS ${src} ${_content_tool} ${extra}
      COMMENT "Content textures/${name}.png (nine-slice)"
      VERBATIM)
    list(APPEND _content_outputs ${png} ${table})
    list(APPEND _content_slice_tables ${table})
  else()
    _content_step(texture ${src} ${png} ${extra})
  endif()
  list(APPEND _content_names_textures "${name}")
endforeach()
# Adding or removing a "slice" changes the outputs: an edited sidecar configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_svg_sidecars})

# Sprite atlases: assets/atlases/<name>.json (frames drawn from the SVG art) -> textures/<name>.png, one
# image holding every frame, plus atlases/<name>.json, the frame table. Format in assets/atlases/README.md.
set(_atlas_tool ${CMAKE_SOURCE_DIR}/tools/content/atlas_build.py)
set(_content_names_atlases)
file(GLOB _atlas_sources CONFIGURE_DEPENDS ${STREET_ASSETS_DIR}/atlases/*.json)
list(SORT _atlas_sources)
foreach(src IN LISTS _atlas_sources)
  get_filename_component(name ${src} NAME_WE)
  _content_claim(texture "${name}" ${src})
  set(png ${STREET_CONTENT_DIR}/textures/${name}.png)
  set(table ${STREET_CONTENT_DIR}/atlases/${name}.json)
  add_custom_command(OUTPUT ${png} ${table}
    COMMAND Python3::Interpreter ${_atlas_tool} ${src} ${png} ${table} --art-dir ${STREET_ASSETS_DIR}/art
    DEPENDS ${src} ${_atlas_tool} ${_svgs}
    COMMENT "Content atlas ${name}"
    VERBATIM)
  list(APPEND _content_outputs ${png} ${table})
  list(APPEND _content_names_textures "${name}")
  list(APPEND _content_names_atlases "${name}")
endforeach()

# Sound effects: assets/sfx/<name>.sox -> sounds/<name>.ogg.
file(GLOB _recipes CONFIGURE_DEPENDS ${STREET_ASSETS_DIR}/sfx/*.sox)
list(SORT _recipes)
foreach(src IN LISTS _recipes)
  get_filename_component(name ${src} NAME)
  string(REGEX REPLACE "\\.sox$" "" name "${name}")
  _content_step(sound ${src} ${STREET_CONTENT_DIR}/sounds/${name}.ogg)
  list(APPEND _content_names_sounds "${name}")
endforeach()

# Music: assets/music/<name>.abc -> music/<name>.ogg.
file(GLOB _tunes CONFIGURE_DEPENDS ${STREET_ASSETS_DIR}/music/*.abc)
list(SORT _tunes)
foreach(src IN LISTS _tunes)
  get_filename_component(name ${src} NAME)
  string(REGEX REPLACE "\\.abc$" "" name "${name}")
  _content_step(music ${src} ${STREET_CONTENT_DIR}/music/${name}.ogg ${STREET_SOUNDFONT})
  list(APPEND _content_names_music "${name}")
endforeach()

# Fonts, copied from the Debian font packages under the names the GUI asks for.
set(_font_sources
  LeagueSpartan-Bold /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf
  Lobster            /usr/share/fonts/opentype/lobster/lobster.otf
  DejaVuSans         /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(_font_files)
while(_font_sources)
  list(POP_FRONT _font_sources name src)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "Content: font ${src} is missing (packages fonts-league-spartan, fonts-lobster, fonts-dejavu-core)")
  endif()
  get_filename_component(ext ${src} LAST_EXT)
  set(out ${STREET_CONTENT_DIR}/fonts/${name}${ext})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src}
    COMMENT "Content fonts/${name}${ext}"
    VERBATIM)
  list(APPEND _content_outputs ${out})
  list(APPEND _content_names_fonts "${name}")
  list(APPEND _font_files "fonts/${name}${ext}")
endwhile()

# The manifest: every name built, by kind, each with its file relative to the content folder.
function(_content_json_entries var kind_dir ext)
  set(entries)
  foreach(name IN LISTS ARGN)
    string(REPLACE "\\" "\\\\" escaped "${name}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    list(APPEND entries "    \"${escaped}\": \"${kind_dir}/${escaped}${ext}\"")
  endforeach()
  list(JOIN entries ",\n" joined)
  if(joined)
    set(joined "\n${joined}\n  ")
  endif()
  set(${var} "{${joined}}" PARENT_SCOPE)
endfunction()

_content_json_entries(_json_textures textures .png ${_content_names_textures})
_content_json_entries(_json_sounds sounds .ogg ${_content_names_sounds})
_content_json_entries(_json_music music .ogg ${_content_names_music})
_content_json_entries(_json_atlases atlases .json ${_content_names_atlases})
set(_font_entries)
foreach(name file IN ZIP_LISTS _content_names_fonts _font_files)
  list(APPEND _font_entries "    \"${name}\": \"${file}\"")
endforeach()
list(JOIN _font_entries ",\n" _json_fonts)
set(_json_fonts "{\n${_json_fonts}\n  }")
# file(GENERATE) rewrites the configured manifest only when its text changes; the content step adds the
# nine-slice pictures' tables to it (their whole sizes are known once they are rendered).
set(_manifest_base ${CMAKE_BINARY_DIR}/content-manifest-base.json)
file(GENERATE OUTPUT ${_manifest_base} CONTENT
"{
  \"textures\": ${_json_textures},
  \"sounds\": ${_json_sounds},
  \"music\": ${_json_music},
  \"atlases\": ${_json_atlases},
  \"fonts\": ${_json_fonts}
}
")
add_custom_command(OUTPUT ${STREET_CONTENT_DIR}/manifest.json
  COMMAND Python3::Interpreter ${_content_tool} manifest ${_manifest_base} ${STREET_CONTENT_DIR}/manifest.json
    ${_content_slice_tables}
  DEPENDS ${_manifest_base} ${_content_tool} ${_content_slice_tables}
  COMMENT "Content manifest.json"
  VERBATIM)
list(APPEND _content_outputs ${STREET_CONTENT_DIR}/manifest.json)

# Outputs whose source was deleted or renamed are removed, so the folder holds exactly what
# the manifest lists and the game cannot pick up a stale clip by name.
foreach(dir textures sounds music fonts atlases slices)
  file(GLOB _existing LIST_DIRECTORIES false ${STREET_CONTENT_DIR}/${dir}/*)
  foreach(file IN LISTS _existing)
    if(NOT file IN_LIST _content_outputs)
      file(REMOVE ${file})
      # A picture no longer sliced: its compact PNG goes too, so the whole one is built again.
      if(dir STREQUAL "slices")
        get_filename_component(_stem ${file} NAME_WLE)
        file(REMOVE ${STREET_CONTENT_DIR}/textures/${_stem}.png)
      endif()
    endif()
  endforeach()
endforeach()

add_custom_target(content ALL DEPENDS ${_content_outputs})
