{ while ((getline l) > 0) c++; getline < "-"; "cmd" | getline; getline x < FILENAME } END { print c, x }
