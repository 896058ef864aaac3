file(REMOVE_RECURSE
  "libprogram_frame.a"
)
