# The installed layout: the programs in lib/mirvahs (the main program finds "update" beside
# itself), a bin/mirvahs link to it, the desktop entry, icons, AppStream data and manual pages;
# and the Debian package made of it by CPack.

set(MIRVAHS_PKG_DIR lib/mirvahs)
set(linux_dir ${CMAKE_SOURCE_DIR}/resources/linux)
set(icons_dir ${CMAKE_SOURCE_DIR}/resources/icons)
set(app_id cn.mirva.mirvahs)
# Installing (and so packaging) builds nothing by itself: scripts/package.sh builds the targets
# below first, not the tests and benchmarks of the whole tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(TARGET mirvahs AND TARGET update)
  install(TARGETS mirvahs update RUNTIME DESTINATION ${MIRVAHS_PKG_DIR})
endif()
# The picture the desktop shortcut made by the program points at.
install(FILES ${icons_dir}/mirvahs.png DESTINATION ${MIRVAHS_PKG_DIR})

# A relative link, so that it holds wherever the tree is unpacked.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ../${MIRVAHS_PKG_DIR}/mirvahs ${CMAKE_BINARY_DIR}/install/mirvahs SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/mirvahs DESTINATION bin)

install(FILES ${linux_dir}/${app_id}.desktop DESTINATION share/applications)
install(FILES ${linux_dir}/${app_id}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${icons_dir}/mirvahs_${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME mirvahs.png)
endforeach()
install(FILES ${icons_dir}/mirvahs.svg DESTINATION share/icons/hicolor/scalable/apps)

# Manual pages and the package's changelog, compressed as Debian installs them.
set(gz_files)
foreach(page mirvahs.1 update.1 changelog)
  set(out ${CMAKE_BINARY_DIR}/install/${page}.gz)
  add_custom_command(OUTPUT ${out} COMMAND gzip -9n -c ${linux_dir}/${page} > ${out}
                     DEPENDS ${linux_dir}/${page} VERBATIM)
  list(APPEND gz_files ${out})
endforeach()
add_custom_target(mirvahs_install_files ALL DEPENDS ${gz_files})
install(FILES ${CMAKE_BINARY_DIR}/install/mirvahs.1.gz ${CMAKE_BINARY_DIR}/install/update.1.gz
        DESTINATION share/man/man1)
install(FILES ${linux_dir}/copyright DESTINATION share/doc/mirvahs)
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION share/doc/mirvahs RENAME changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirvahs)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Mirva)
set(CPACK_PACKAGE_CONTACT "Mirva <support@mirva.cn>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "deck companion for the online card game")
set(CPACK_PACKAGE_DESCRIPTION "Shows the decks that members of the site have published, with their cards
and dust cost, the site's news, guides and videos, and starts the game's
launcher. Members log in with their forum account to keep a collection of
decks.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library scan finds the dependencies (Qt's X11 and JPEG plugins come with libqt6gui6). The
# keyring keeps the key the passwords are sealed with; the texts are Chinese; Wine runs the
# launcher. The toolkit's own texts (buttons, file dialog, edit menus) come from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.mirva.cn/)
include(CPack)
