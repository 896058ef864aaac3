file(REMOVE_RECURSE
  "libcase_table.a"
)
