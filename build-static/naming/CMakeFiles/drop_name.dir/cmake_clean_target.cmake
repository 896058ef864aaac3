file(REMOVE_RECURSE
  "libdrop_name.a"
)
