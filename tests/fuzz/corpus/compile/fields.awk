{ print $1, $NF; n += NF } END { print n, NR }
