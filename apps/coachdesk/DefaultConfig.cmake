# Writes the default settings file (the embedded game database) unless one is there already.
if(NOT EXISTS "${CONFIG_FILE}")
  file(WRITE "${CONFIG_FILE}" "[DB]\nIP=.\n")
  file(CHMOD "${CONFIG_FILE}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
