file(REMOVE_RECURSE
  "libconversion_properties.a"
)
