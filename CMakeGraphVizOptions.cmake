# What `cmake --graphviz` draws (scripts/targets-graph): the game's and the
# engine layer's libraries and the programs, without tests, benchmarks and
# outside libraries.
set(GRAPHVIZ_GRAPH_NAME "Brisquel")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^test_;^bench_;^fuzz_;^bq_options$")
