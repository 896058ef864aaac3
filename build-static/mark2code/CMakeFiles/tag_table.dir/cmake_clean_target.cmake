file(REMOVE_RECURSE
  "libtag_table.a"
)
