file(REMOVE_RECURSE
  "libcode2mark_lib.a"
)
