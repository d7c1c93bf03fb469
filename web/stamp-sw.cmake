# Writes DIR/sw.js from SRC with @VERSION@ the digest of every file the worker keeps.
set(parts "")
foreach(f index.html alleycraft.js alleycraft.wasm manifest.webmanifest icon-192.png icon-512.png)
  file(SHA256 ${DIR}/${f} digest)
  string(APPEND parts "${digest}")
endforeach()
string(SHA256 VERSION "${parts}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
configure_file(${SRC} ${DIR}/sw.js @ONLY)
