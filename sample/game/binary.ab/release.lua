return "release 1"
