# Checks the includes of the files under src/ that it is given, and exits with 1 if any breaks a rule:
#
# 1. The engine includes nothing of the game, and a library's headers stay inside the folder that wraps it.
# 2. A header includes its own layer and lower ones only.
# 3. Nothing below the optional layers includes them. What lower code needs of them is an interface that it owns.

BEGIN {
    # Lowest first. Folders between two commas share a layer.
    count = split("engine, core, audio platform analytics, player, gameplay, game, world progression, ui, " \
                  "tutorial multiplayer devtools, app", layers, ", ")
    for (level = 1; level <= count; level++) {
        split(layers[level], folders, " ")
        for (i in folders) layer[folders[i]] = level
    }

    # A library's headers, and the files that may include them. GLM and fmt may be used anywhere.
    wrapper["^(bullet/|bt[A-Z]|Bullet|LinearMath/)"] = "engine/physics/"
    wrapper["^(recastnavigation/|Recast|Detour)"] = "engine/navigation/"
    wrapper["^(SDL2/)?SDL"] = "engine/(render|audio)/"
    wrapper["^(epoxy/|GL/|EGL/|X11/|tiny_gltf|(stb/)?stb_image)"] = "engine/render/"
    wrapper["^(ft2build|freetype/)"] = "engine/text/"
    wrapper["^(AL/|(kissfft/)?kiss_fft|vorbis/)"] = "engine/audio/"
    wrapper["^openxr/"] = "engine/input/"
    wrapper["^curl/"] = "engine/http/"
    wrapper["^openssl/"] = "engine/system/"
    wrapper["^(enet/|sodium|opus/)"] = "engine/net/"
    wrapper["^nlohmann/"] = "engine/system/.*[.]cpp$"
    wrapper["^CLI/"] = "(app/|engine/net/lobby/main[.]cpp$)"  # The game's and the lobby's command lines.
}

function complain(problem) {
    printf "%s:%d: %s\n", FILENAME, FNR, problem
    failed = 1
}

function top_folder(path) {
    return index(path, "/") ? substr(path, 1, index(path, "/") - 1) : ""
}

function check_library(header, pattern) {
    for (pattern in wrapper) {
        if (header ~ pattern && FILENAME !~ "^src/" wrapper[pattern]) {
            complain("<" header "> belongs in src/" wrapper[pattern])
        }
    }
}

function check_layer(header, target) {
    target = top_folder(header)
    if (!(target in layer) || header ~ /[.][.]\//) complain("write \"" header "\" as a path from src/")
    else if (layer[target] <= layer[home]) return
    else if (home == "engine") complain("the engine includes the game's " header)
    else if (layer[target] >= layer["tutorial"]) complain("nothing below " target "/ may include " header)
    else if (FILENAME ~ /[.]h$/) complain("a header in " home "/ includes " header " of a higher layer")
}

FNR == 1 {
    home = top_folder(substr(FILENAME, length("src/") + 1))
    if (!(home in layer)) complain("this folder is in no layer")
}

/^[ \t]*#[ \t]*include[ \t]*["<]/ && (home in layer) {
    split($0, parts, /["<>]/)
    if ($0 ~ /include[ \t]*</ && !(top_folder(parts[2]) in layer)) check_library(parts[2])
    else check_layer(parts[2])
}

END { exit failed }
