BEGIN { s = "\x41\101\u20AC\q\/\"\\"; r = /\//; t = "a\
b"; print s t } # comment
