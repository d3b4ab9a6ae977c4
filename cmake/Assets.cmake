# The baker works out for itself what is stale, so it runs in every build.
set(QUILLET_RESOURCES ${PROJECT_BINARY_DIR}/resources-high)
add_custom_target(assets ALL
    COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/bake_assets.py
            ${PROJECT_SOURCE_DIR}/assets ${QUILLET_RESOURCES}
    COMMENT "Baking the art and sound pack")
