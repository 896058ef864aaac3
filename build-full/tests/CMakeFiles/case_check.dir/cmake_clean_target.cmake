file(REMOVE_RECURSE
  "libcase_check.a"
)
