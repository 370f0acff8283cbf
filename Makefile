# Front door: `make` builds build/awk, `make check` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build

.PHONY: all awk check check-asan debug clean configure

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

clean:
	rm -rf build build-debug build-asan
