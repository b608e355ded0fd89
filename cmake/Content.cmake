# build/data is the resource folder of the game: authored assets are copied there and generated
# ones (table file, art, sounds) are written there by the tools.
set(TORVI_DATA_DIR ${CMAKE_BINARY_DIR}/data)
file(GLOB_RECURSE AUTHORED_ASSETS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/scenes/* ${CMAKE_SOURCE_DIR}/assets/templates/*
  ${CMAKE_SOURCE_DIR}/assets/texts/* ${CMAKE_SOURCE_DIR}/assets/resources/*)
set(CONTENT_OUTPUTS)
foreach(src IN LISTS AUTHORED_ASSETS)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${src})
  # scenes/X.json -> data/scenes/X.json; templates/View/X.json -> data/View/X.json; resources/* -> data/*
  string(REGEX REPLACE "^(templates|resources)/" "" rel ${rel})
  set(dst ${TORVI_DATA_DIR}/${rel})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst} DEPENDS ${src})
  list(APPEND CONTENT_OUTPUTS ${dst})
endforeach()

file(GLOB TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/tables/*.tsv)
if(TARGET torvi-tables AND TABLE_SOURCES)
  set(TABLE_FILE ${TORVI_DATA_DIR}/GameData/TableData/gamedata)
  add_custom_command(OUTPUT ${TABLE_FILE}
    COMMAND torvi-tables compile --config ${CMAKE_SOURCE_DIR}/config/settings.json
            --sources ${CMAKE_SOURCE_DIR}/assets/tables --out ${TABLE_FILE}
    DEPENDS torvi-tables ${TABLE_SOURCES} ${CMAKE_SOURCE_DIR}/config/settings.json)
  list(APPEND CONTENT_OUTPUTS ${TABLE_FILE})
endif()

if(TARGET torvi-assets)
  set(ART_STAMP ${TORVI_DATA_DIR}/.assets-stamp)
  file(GLOB_RECURSE ART_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*)
  add_custom_command(OUTPUT ${ART_STAMP}
    COMMAND torvi-assets --out ${TORVI_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${ART_STAMP}
    DEPENDS torvi-assets ${ART_RECIPES})
  list(APPEND CONTENT_OUTPUTS ${ART_STAMP})
endif()

add_custom_target(torvi_content ALL DEPENDS ${CONTENT_OUTPUTS})
add_dependencies(torvi torvi_content)

# The shipped settings sit next to the program (build/config/settings.json). The hub's content bundle
# is packed from assets/bundles/gamescene into data/bundles/gamescene (its scenes are not copied loose
# into data/), and its version is written into the shipped settings as content.hubBundleHash, so the
# program only opens the bundle the build made.
set(SETTINGS_COPY ${CMAKE_BINARY_DIR}/config/settings.json)
set(SETTINGS_SOURCE ${CMAKE_SOURCE_DIR}/config/settings.json)
if(TARGET torvi-bundle)
  set(HUB_BUNDLE ${TORVI_DATA_DIR}/bundles/gamescene)
  file(GLOB_RECURSE HUB_BUNDLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/bundles/gamescene/*)
  add_custom_command(OUTPUT ${HUB_BUNDLE} ${SETTINGS_COPY}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVI_DATA_DIR}/bundles ${CMAKE_BINARY_DIR}/config
    COMMAND torvi-bundle pack --name gamescene --in ${CMAKE_SOURCE_DIR}/assets/bundles/gamescene
            --out ${HUB_BUNDLE} --settings-in ${SETTINGS_SOURCE} --settings-out ${SETTINGS_COPY}
            --hash-key content.hubBundleHash
    DEPENDS torvi-bundle ${HUB_BUNDLE_SOURCES} ${SETTINGS_SOURCE})
  add_custom_target(torvi_settings ALL DEPENDS ${SETTINGS_COPY} ${HUB_BUNDLE})
else()
  add_custom_command(OUTPUT ${SETTINGS_COPY}
    COMMAND ${CMAKE_COMMAND} -E copy ${SETTINGS_SOURCE} ${SETTINGS_COPY}
    DEPENDS ${SETTINGS_SOURCE})
  add_custom_target(torvi_settings ALL DEPENDS ${SETTINGS_COPY})
endif()
add_dependencies(torvi torvi_settings)
add_dependencies(torvi_content torvi_settings)
