return "release 2"
