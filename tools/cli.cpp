#include "cli.h"

#include <cstdio>

#include "validators.h"

namespace vxtool {

namespace {

std::string LongName(const std::string& names) {
    return names.substr(0, names.find(','));
}

std::string FormatsText(const EffectDef& e) {
    std::string text;
    for (Depth d : e.formats) text += (text.empty() ? "" : ", ") + std::string(DepthName(d));
    return text;
}

void AddOption(CLI::App* s, Args& a, const OptionDef& option) {
    CLI::Option* opt = nullptr;
    switch (option.value) {
        case Value::Flag:
            s->add_flag(option.names, a.*option.flag, option.help);
            return;
        case Value::Line:
            opt = s->add_option(option.names, a.*option.lines, option.help)->type_name("X1,Y1,X2,Y2");
            break;
        case Value::Whole:
            opt = s->add_option(option.names, a.*option.whole, option.help)->capture_default_str();
            break;
        case Value::Real:
            opt = s->add_option(option.names, a.*option.real, option.help)->capture_default_str();
            break;
        case Value::Picture:
            opt = s->add_option(option.names, a.*option.text, option.help)->type_name("PNG");
            break;
        default:
            opt = s->add_option(option.names, a.*option.text, option.help);
            break;
    }
    if (option.value != Value::Picture) opt->check(ValidatorFor(option));
    if (option.required) opt->required();
}

CLI::App* DefineEffect(CommandLine& c, const EffectDef& e) {
    std::string aliases;
    for (const std::string& a : e.aliases) aliases += (aliases.empty() ? "" : ", ") + a;
    // The help lists a subcommand's aliases after its name.
    CLI::App* s = c.app.add_subcommand(e.name, e.summary);
    for (const std::string& alias : e.aliases) s->alias(alias);
    const std::string calls = e.CallsText();
    std::string footer =
        (calls.find(',') == std::string::npos ? "Library call: " : "Library calls: ") + calls;
    if (!e.NeedsText().empty()) footer += ". Needs: " + e.NeedsText();
    footer += ". Formats: " + FormatsText(e);
    footer += e.vector ? ". Vector kernels: yes (--no-simd runs the plain ones)." : ".";
    if (!aliases.empty()) footer += " Also called: " + aliases + ".";
    s->footer(footer);
    s->add_option("-i,--in", c.args.in, e.in_help)->required()->type_name("PNG");
    s->add_option("-o,--out", c.out, "output PNG file")->required()->type_name("PNG");
    s->add_option("--format", c.args.format,
                  "surface format the effect runs on: 8 (palettised), 555, 565 (16-bit), 24 or 32")
        ->check(FormatName())
        ->capture_default_str();
    s->add_option("--palette", c.args.palette,
                  "8-bit palette: 'image' (median cut of the images' colours) or 'fixed' "
                  "(6x6x6 cube and greys)")
        ->check(CLI::IsMember({"image", "fixed"}))
        ->capture_default_str();
    s->add_flag("--no-simd", c.args.no_simd,
                "run the plain kernels instead of the vector ones (DisableMMX)");
    for (const OptionDef& option : e.options) AddOption(s, c.args, option);
    return s;
}

#ifdef VELLIX2_TOOL_VIEW
CLI::App* DefineView(CLI::App& app, ViewOptions& v) {
    CLI::App* view = app.add_subcommand(
        "view",
        "show the effects animated in a window (a DirectDraw host on the SDL2 bridge). Keys: "
        "Right/n and Left/p next and previous scene, f (Up/Down) surface format, Space pause, "
        "Escape/q quit. The title shows the scene, its call, the format, the kernel path, "
        "frames per second and the library's time per frame");
    std::string names;
    std::vector<std::string> accepted;
    for (const SceneRef& s : Scenes()) {
        names += (names.empty() ? "" : ", ") + s.variant->id;
        accepted.push_back(s.variant->id);
    }
    std::string aliases;
    for (const EffectDef& e : Effects())
        for (const std::string& a : e.aliases) {
            aliases += (aliases.empty() ? "" : ", ") + a + " (" + e.name + ")";
            accepted.push_back(a);
        }
    view->add_option(
            "--effect", v.effect,
            "the scene shown first: " + names + (aliases.empty() ? "" : "; also " + aliases))
        ->check(CLI::IsMember(accepted))
        ->capture_default_str();
    view->add_option("--format", v.format, "surface format: 8, 555, 565, 24 or 32")
        ->check(FormatName())
        ->capture_default_str();
    view->add_option_function<std::string>(
            "--size",
            [&v](const std::string& text) {
                int w = 0, h = 0;
                char x = 0, extra = 0;
                if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' ||
                    w < 16 || h < 16 || w > 4096 || h > 4096)
                    throw CLI::ValidationError("--size",
                                               "'" + text + "' is not WxH with sides 16 to 4096");
                v.width = w;
                v.height = h;
            },
            "window and surface size (default 640x480)")
        ->type_name("WxH");
    view->add_option("--frames", v.frames,
                     "quit after this many frames (frame 0 first) and print the figures")
        ->check(WholeIn(1, 100000000));
    view->add_option("--screenshot", v.screenshot,
                     "write the last frame as the window shows it to this PNG file")
        ->type_name("PNG");
    view->add_flag("--no-simd", v.no_simd, "start with DisableMMX: the plain kernels");
    view->add_flag("--vsync", v.vsync, "present in step with the display's refresh");
    return view;
}
#endif

}  // namespace

CommandLine::CommandLine() {
    app.require_subcommand(1);
    for (const EffectDef& e : Effects()) effects.emplace_back(DefineEffect(*this, e), &e);
    gallery = app.add_subcommand(
        "gallery",
        "render every effect at every surface format onto built-in images: one PNG per case "
        "and an index.html laid out by effect and format");
    gallery->add_option("-o,--out", gallery_dir, "output directory (made if missing)")
        ->capture_default_str()
        ->type_name("DIR");
    gallery
        ->add_option("--reference", reference,
                     "address of the API reference's index.html relative to the page (found "
                     "by itself when the gallery lies inside the reference)")
        ->type_name("URL")
        ->check([](const std::string& url) {
            // Relative addresses only: the page and the reference move together.
            if (url.empty() || url[0] == '/' || url.find(':') != std::string::npos)
                return std::string("must be a relative address");
            return std::string();
        });
#ifdef VELLIX2_TOOL_VIEW
    view = DefineView(app, view_options);
#endif
}

void CommandLine::NoteGiven(CLI::App* subcommand, const EffectDef& effect) {
    for (const OptionDef& option : effect.options) {
        const std::string name = LongName(option.names);
        if (subcommand->count(name)) args.given.insert(name);
    }
}

}  // namespace vxtool
