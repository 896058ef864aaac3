file(REMOVE_RECURSE
  "libtextstream.a"
)
