file(REMOVE_RECURSE
  "libin_memory_run.a"
)
