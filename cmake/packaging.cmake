# Installation and packages.
# Linux: both programs in bin/, their manual pages compressed in
# share/man/man1/, the copyright file and the changelog in
# share/doc/brailletext/; "cpack -G DEB" makes the .deb.
# Windows: one folder for the transcriber, with the programs, the two
# drop-to-convert programs, README.txt, LICENSE.txt, the two samples (a book
# that converts cleanly, and one that shows every warning), the manual pages
# as HTML and as plain text (Windows has no man command), and the web page
# as one file when BRAILLETEXT_WEB_PAGE names it (the release builds it
# first); "cpack -G ZIP" makes the archive and "cpack -G NSIS" the installer.
include(GNUInstallDirs)

set(programs mark2code code2mark)
# The project's contact: the Debian maintainer field, the copyright file, the
# changelog and the publisher the Windows installer names.
set(BRAILLETEXT_CONTACT "brailletext developers <maintainers@brailletext.invalid>")
set(installed_files)

if(WIN32)
  # Text for Notepad: CR LF line ends. The manual pages are rendered by
  # mandoc from the same sources as the Linux pages, as HTML and as plain
  # text without overstrike (col -bx) or hyphenation (mandoc inserts none).
  find_program(MANDOC_PROGRAM mandoc REQUIRED)
  set(windows_text ${CMAKE_BINARY_DIR}/windows_text)
  set(text_files
      "${PROJECT_SOURCE_DIR}/windows/README.txt|README.txt"
      "${PROJECT_SOURCE_DIR}/LICENSE|LICENSE.txt"
      "${PROJECT_SOURCE_DIR}/samples/book.txt|sample/book.txt"
      "${PROJECT_SOURCE_DIR}/samples/warnings.txt|sample/warnings.txt")
  set(made_text)
  foreach(pair IN LISTS text_files)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 name)
    add_custom_command(
      OUTPUT ${windows_text}/${name}
      COMMAND sh -c "mkdir -p \"$(dirname \"$2\")\" && sed 's/\\r$//; s/$/\\r/' \"$1\" > \"$2\""
              sh ${source} ${windows_text}/${name}
      DEPENDS ${source}
      VERBATIM)
    list(APPEND made_text ${windows_text}/${name})
  endforeach()
  foreach(program IN LISTS programs)
    set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
    set(html ${windows_text}/manuals/${program}.html)
    set(text ${windows_text}/manuals/${program}.txt)
    add_custom_command(
      OUTPUT ${html} ${text}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${windows_text}/manuals
      COMMAND sh -c "\"$1\" -T html \"$2\" > \"$3\"" sh
              ${MANDOC_PROGRAM} ${page} ${html}
      COMMAND sh -c "\"$1\" -T ascii -O width=78 \"$2\" | col -bx | sed 's/$/\\r/' > \"$3\"" sh
              ${MANDOC_PROGRAM} ${page} ${text}
      DEPENDS ${page}
      VERBATIM)
    list(APPEND made_text ${html} ${text})
  endforeach()
  add_custom_target(windows_package_text ALL DEPENDS ${made_text})

  install(TARGETS ${programs} mark2code-drop code2mark-drop RUNTIME DESTINATION .)
  install(FILES ${windows_text}/README.txt ${windows_text}/LICENSE.txt DESTINATION .)
  install(FILES ${windows_text}/sample/book.txt ${windows_text}/sample/warnings.txt DESTINATION sample)
  install(DIRECTORY ${windows_text}/manuals/ DESTINATION manuals)
  foreach(file mark2code.exe code2mark.exe mark2code-drop.exe code2mark-drop.exe README.txt
               LICENSE.txt sample/book.txt sample/warnings.txt manuals/mark2code.html manuals/mark2code.txt
               manuals/code2mark.html manuals/code2mark.txt)
    list(APPEND installed_files ${file})
  endforeach()
  # The page for a transcriber who would rather not use a console or Send
  # To; the installer's Start-menu entry opens it in the default browser.
  set(BRAILLETEXT_WEB_PAGE "" CACHE FILEPATH "The web page as one file, for the Windows packages")
  if(BRAILLETEXT_WEB_PAGE)
    install(FILES ${BRAILLETEXT_WEB_PAGE} DESTINATION . RENAME "Convert books in the browser.html")
    list(APPEND installed_files "Convert books in the browser.html")
  endif()
else()
  # Manual pages compressed as Debian installs them (gzip -9n: no name, no
  # time stamp, so the same page gives the same bytes).
  set(man_gz)
  foreach(program IN LISTS programs)
    set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
    set(gz ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(
      OUTPUT ${gz}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${page} ${gz}
      DEPENDS ${page}
      VERBATIM)
    list(APPEND man_gz ${gz})
  endforeach()
  # The copyright file (machine-readable) and the changelog name the
  # project's contact, as the package's maintainer field does.
  set(packaging ${CMAKE_BINARY_DIR}/packaging)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/copyright.in ${packaging}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${packaging}/changelog @ONLY)
  set(changelog_gz ${packaging}/changelog.gz)
  add_custom_command(
    OUTPUT ${changelog_gz}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${packaging}/changelog ${changelog_gz}
    DEPENDS ${packaging}/changelog
    VERBATIM)
  add_custom_target(linux_package_files ALL DEPENDS ${man_gz} ${changelog_gz})

  install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${packaging}/copyright ${changelog_gz}
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  foreach(program IN LISTS programs)
    list(APPEND installed_files ${CMAKE_INSTALL_BINDIR}/${program}
         ${CMAKE_INSTALL_MANDIR}/man1/${program}.1.gz)
  endforeach()
  list(APPEND installed_files ${CMAKE_INSTALL_DOCDIR}/copyright ${CMAKE_INSTALL_DOCDIR}/changelog.gz)
endif()

if(BRAILLETEXT_TESTS)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/install_check "-DFILES=${installed_files}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
endif()

set(CPACK_PACKAGE_NAME brailletext)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "brailletext developers")
set(CPACK_PACKAGE_CONTACT "${BRAILLETEXT_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converters between markup text and braille coded text")
set(CPACK_PACKAGE_DESCRIPTION
    "Two command-line converters for braille transcription work. mark2code
turns markup text, in which every element of a document is one line led by
its tag (such as <p para>, <h1> or <li 2>), into coded text for braille
translation software, in which every tag is replaced by a formatting code
beginning with a vertical bar. code2mark turns coded text back into markup
text.

Both read and write text files with CR LF line ends on every system, and
give the same bytes on Linux and on Windows.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-windows-x86_64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY brailletext)
  # The installer is the project's own script (windows/NSIS.template.in);
  # CPack stages the files and gives it the lists of files to put in and to
  # take out again.
  list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/windows)
else()
  set(CPACK_GENERATOR DEB)
endif()

include(CPack)
