/*
 * Wraps templates so that their copies get a culled renderer, and swaps the wrapped versions into
 * the template sets in place.
 */
#include "game/scenes/templates/CulledTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/OcclusionCulledRenderer.h"

namespace gulliver {

engine::TemplateRef Culled(const engine::TemplateRef& t) {
    if (!t) return t;
    // A copy, so other holders of t keep the unculled template.
    auto c = std::make_shared<engine::Template>(*t);
    c->build = [inner = t->build](engine::GameObject& root) {
        // The inner build goes first: CacheRenderers needs the children to exist.
        inner(root);
        auto* culled = root.AddComponent<engine::OcclusionCulledRenderer>();
        culled->scheme = engine::RendererCachingScheme::Children;
        culled->CacheRenderers();
    };
    return c;
}

void CullLevelPieces(PlayTemplates& pt, CharacterTemplates& cht) {
    for (engine::TemplateRef* t : {&pt.road, &pt.bridge, &pt.curveRoad, &pt.chest, &pt.coin}) *t = Culled(*t);
    for (engine::TemplateRef* t : {&cht.key, &cht.water}) *t = Culled(*t);
    for (KindTemplates* laid : {&pt.laid, &cht.laid})
        for (engine::TemplateRef& t : laid->of) t = Culled(t);
}

}  // namespace gulliver
