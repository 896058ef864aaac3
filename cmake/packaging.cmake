# Installation and packages: both programs go to bin/ and their manual pages
# to share/man/man1/. "cpack -G DEB" makes the Linux package; "cpack -G ZIP"
# from the Windows build makes the archive of the .exe files.
include(GNUInstallDirs)

set(installed_files)
foreach(program mark2code code2mark)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND installed_files ${CMAKE_INSTALL_BINDIR}/${program}${CMAKE_EXECUTABLE_SUFFIX}
         ${CMAKE_INSTALL_MANDIR}/man1/${program}.1)
  endif()
endforeach()

# Windows has no man command: the Windows archive also carries each page as
# plain text with CR LF line ends, made by groff when the build machine has it.
find_program(GROFF_PROGRAM groff)
if(WIN32 AND GROFF_PROGRAM)
  foreach(program mark2code code2mark)
    if(TARGET ${program})
      set(text ${CMAKE_BINARY_DIR}/doc/${program}.txt)
      add_custom_command(
        OUTPUT ${text}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
        COMMAND sh -c "\"$1\" -man -Tascii -P-c -P-b -P-u \"$2\" | sed 's/$/\\r/' > \"$3\""
                sh ${GROFF_PROGRAM} ${PROJECT_SOURCE_DIR}/man/${program}.1 ${text}
        DEPENDS ${PROJECT_SOURCE_DIR}/man/${program}.1
        VERBATIM)
      add_custom_target(${program}_manual_text ALL DEPENDS ${text})
      install(FILES ${text} DESTINATION doc)
    endif()
  endforeach()
endif()

if(BRAILLETEXT_TESTS AND installed_files)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/install_check "-DFILES=${installed_files}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
endif()

set(CPACK_PACKAGE_NAME brailletext)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "brailletext developers")
set(CPACK_PACKAGE_CONTACT "brailletext developers <brailletext@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converters between markup text and coded text for braille transcription")
set(CPACK_PACKAGE_DESCRIPTION
    "mark2code turns markup text (one element a line, led by its tag) into coded text \
for braille translation; code2mark turns coded text back into markup text.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-windows-x86_64)
else()
  set(CPACK_GENERATOR DEB)
endif()

include(CPack)
