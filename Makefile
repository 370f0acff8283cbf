# Front door: `make` builds build/awk, `make check` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
# Where `make install` puts the program: $(DESTDIR)$(PREFIX)/bin/awk and the
# manual page $(DESTDIR)$(PREFIX)/share/man/man1/awk.1.
PREFIX ?= /usr/local
DESTDIR ?=
BINDIR ?= $(PREFIX)/bin
MAN1DIR ?= $(PREFIX)/share/man/man1

.PHONY: all awk check check-asan debug clean configure deb fuzz fuzz-build install uninstall

all: awk

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

awk: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Every test runs twice: on the optimised build, then on a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails.
check: awk
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure
	$(MAKE) check-asan

build-asan/CMakeCache.txt:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DAWK_SANITIZE=ON -DAWK_STRESS_GROWTH=ON

check-asan: build-asan/CMakeCache.txt
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir build-asan -j $(JOBS) --output-on-failure

build-debug/CMakeCache.txt:
	cmake -S . -B build-debug -DCMAKE_BUILD_TYPE=Debug -DAWK_STRESS_GROWTH=ON

debug: build-debug/CMakeCache.txt
	cmake --build build-debug -j $(JOBS)

install: awk
	install -d "$(DESTDIR)$(BINDIR)" "$(DESTDIR)$(MAN1DIR)"
	install -m 755 "$(BUILD)/awk" "$(DESTDIR)$(BINDIR)/awk"
	install -m 644 awk.1 "$(DESTDIR)$(MAN1DIR)/awk.1"

# Removes the two installed files only; the directories may hold others.
uninstall:
	rm -f "$(DESTDIR)$(BINDIR)/awk" "$(DESTDIR)$(MAN1DIR)/awk.1"

# The Debian package: $(DEB_DIR)/auk_VERSION_ARCH.deb, built by
# dpkg-buildpackage (debian/) from a copy of what the program's build reads,
# so that nothing is written into the tree or beside it. Its build
# dependencies are installed when missing (tools/ensure-deb-deps, as root).
DEB_DIR ?= build-deb

deb:
	sh tools/ensure-deb-deps
	rm -rf "$(DEB_DIR)"
	mkdir -p "$(DEB_DIR)/src"
	cp -R CMakeLists.txt Makefile README.md awk.1 debian src tools "$(DEB_DIR)/src"
	cd "$(DEB_DIR)/src" && DEB_BUILD_OPTIONS="parallel=$(JOBS) nocheck" dpkg-buildpackage -b -us -uc
	ls "$(DEB_DIR)"/auk_*.deb

# libFuzzer targets (clang): `make fuzz` runs each for FUZZ_SECONDS; see
# tests/fuzz/run.sh for where inputs and crashes go.
FUZZ_SECONDS ?= 60

build-fuzz/CMakeCache.txt:
	sh tools/ensure-test-deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DAWK_FUZZ=ON

fuzz-build: build-fuzz/CMakeCache.txt
	cmake --build build-fuzz -j $(JOBS) --target fuzz_compile fuzz_run

fuzz: fuzz-build
	sh tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS) compile run

clean:
	rm -rf build build-debug build-asan build-fuzz build-deb
