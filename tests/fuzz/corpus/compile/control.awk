BEGIN { for (i = 0; i < 10; i++) { if (i == 3) continue; if (i == 8) break; s = s i } do { j++ } while (j < 5); while (k < 3) k++; print s, j, k; exit 3 }
END { print "end" }
