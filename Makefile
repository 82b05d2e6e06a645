# Convenience targets over scripts/setup.sh and the CMake presets.
.PHONY: run test bench build clean

run:
	bash scripts/setup.sh run

test:
	bash scripts/setup.sh test

bench:
	bash scripts/setup.sh bench

build:
	cmake --preset default && cmake --build --preset default

clean:
	rm -rf build
