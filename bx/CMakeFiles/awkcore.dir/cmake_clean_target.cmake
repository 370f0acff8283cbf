file(REMOVE_RECURSE
  "libawkcore.a"
)
