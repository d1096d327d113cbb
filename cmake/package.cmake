# The Debian package, made by `cpack -G DEB` in a build tree (scripts/package.sh does it in
# Release). Library dependencies are computed by dpkg-shlibdeps. Two are named here: the dialog
# font that the editor embeds at build time comes from fonts-liberation2, so its licence travels
# along, and Qt's Russian texts for the standard buttons ("Да", "Нет", "Отмена") are loaded at
# run time from qt6-translations-l10n.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kletkograf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Команда разработчиков Клеткографа")
set(CPACK_PACKAGE_CONTACT "Команда разработчиков Клеткографа <kletkograf@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Клеткограф: редактор байтовых матриц / byte matrix editor for game maps")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Редактор карт и уровней для программистов игр: матрица байтов до 1000 x 1000 в\n\
трёх слоях, каждый код со своим значком, файлы .mtx и .tls, кодирование в текст.\n\
A desktop editor of byte matrices (game levels and maps) where every byte value\n\
is drawn with its own small vector symbol; kletkograf-cli inspects, converts and\n\
creates matrix files in build pipelines.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")

include(CPack)
