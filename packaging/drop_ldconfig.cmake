# Run by CPack after it built the package. CPack adds postinst and postrm
# scripts that call ldconfig whenever a shared object lies under /usr/lib, here
# the window module in /usr/lib/quenvox, which is loaded by path and needs no
# ldconfig. A package with a postrm stays listed as "config-files" after
# `apt remove`, so the two scripts are taken out and the package rebuilt.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
