// carrenders: draws the marketplace's card pictures from the game's own car models, at build
// time (about two seconds for the whole catalogue).
//
//   carrenders ASSETS_DIR OUT_DIR [WIDTH HEIGHT]
//
// For every catalogue entry of ASSETS_DIR writes OUT_DIR/{Make}_{Model}/{Make}_{Model}{k}.png,
// k = 1 .. kPictures (front three-quarter, side three-quarter, rear three-quarter), and the
// "Sample" set (OUT_DIR/Sample/Sample{k}.png, a grey sedan) shown when a car's picture is
// missing. Each car wears a paint colour of its own from the palette, the background is
// transparent, the pictures are drawn off screen (OSMesa), 384 x 216 unless told.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "General/GameAssets.h"
#include "Vehicle/VehiclePalette.h"
#include "Vehicle/VehicleRegistryData.h"
#include "Visuals/CarModel.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// Also the length of kAngles. Raising it without adding an angle still compiles and leaves the new
// angle at 0, a view straight from the front.
constexpr int kPictures = 3;
// Where the camera stands around the car (degrees from its front, clockwise seen from above).
constexpr float kAngles[kPictures] = {-35.0f, 35.0f, 145.0f};

// Colours the object and everything below it. A part counts as paintwork when its material's name
// contains "Paint", with that capital, so glass, tyres and the like keep their look as long as
// their names do not contain it.
void Paint(engine::SceneObject& object, const engine::Color& colour) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
        const int slots = renderer->GetMesh() != nullptr ? renderer->GetMesh()->SubmeshCount() : 0;
        // Tries slot 0 even when there is no mesh to give a count.
        for (int slot = 0; slot < std::max(slots, 1); ++slot) {
            const auto shared = renderer->GetSharedMaterial(slot);
            if (shared != nullptr && shared->Name().find("Paint") != std::string::npos)
                renderer->GetMaterial(slot)->SetColor("_DiffuseColor", colour);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Paint(*object.Child(i), colour);
}

// Grows bounds to hold the meshes of the object and everything below it, in world space. The
// caller passes any as false; it stays false when no mesh was found, and bounds is then untouched.
void Extend(const engine::SceneObject& object, engine::Bounds& bounds, bool& any) {
    if (const auto* renderer = object.GetComponent<engine::MeshRenderer>();
        renderer != nullptr && renderer->GetMesh() != nullptr) {
        const engine::Bounds& local = renderer->GetMesh()->GetBounds();
        const glm::mat4 toWorld = object.GetTransform().LocalToWorldMatrix();
        // All eight corners are moved to world space, since under a rotation the two extreme
        // corners alone would not give the box. The bits of corner choose max or min per axis: 5
        // is binary 101, so max x, min y, max z.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p{(corner & 1) ? local.max.x : local.min.x,
                              (corner & 2) ? local.max.y : local.min.y,
                              (corner & 4) ? local.max.z : local.min.z};
            const glm::vec3 w = glm::vec3(toWorld * glm::vec4(p, 1.0f));
            // The first corner replaces the bounds instead of being merged, so whatever they held
            // at the start does not count.
            bounds.min = any ? glm::min(bounds.min, w) : w;
            bounds.max = any ? glm::max(bounds.max, w) : w;
            any = true;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Extend(*object.Child(i), bounds, any);
}

// Puts one car into the world, photographs it from each angle and takes it out again. Returns
// false when there is no model or when at least one picture failed.
bool WritePictures(engine::World& world, engine::Renderer& renderer, VehicleType type,
                   const engine::Color& colour, const std::filesystem::path& folder, const std::string& name,
                   int width, int height) {
    engine::SceneObject* car = world.Instantiate(CarModel::TemplateName(type));
    if (car == nullptr) {
        std::cerr << "carrenders: no model for " << name << "\n";
        return false;
    }
    Paint(*car, colour);
    engine::Bounds bounds;
    bool any = false;
    Extend(*car, bounds, any);
    const glm::vec3 centre = bounds.Center();
    // Half the diagonal of the box, which is the radius of the sphere around it. The distance
    // therefore suits the car from every angle and stays the same for all its pictures.
    const float radius = glm::length(bounds.Size()) * 0.5f;

    engine::SceneObject* eye = world.CreateObject("Eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 24.0f;
    // A sphere of this radius just fits a 24 degree cone at radius / sin(12°), about 4.81 radii.
    // The factor moves the camera in to about 3.27 radii, so that the car fills more of the
    // picture; with a radius of 2.5 the camera stands about 8.2 away.
    const float distance = radius / std::sin(glm::radians(camera->fieldOfView * 0.5f)) * 0.68f;
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (int k = 1; k <= kPictures; ++k) {
        const float angle = glm::radians(kAngles[k - 1]);
        // The horizontal part has length 1, so a height of 0.42 looks down at about 23 degrees
        // from any angle. Normalizing keeps the distance exact: 35 degrees gives about (0.53,
        // 0.39, 0.76).
        const glm::vec3 direction = glm::normalize(glm::vec3(std::sin(angle), 0.42f, std::cos(angle)));
        eye->GetTransform().SetPosition(centre + direction * distance);
        eye->GetTransform().LookAt(centre);
        engine::CaptureOptions options;
        options.width = width;
        options.height = height;
        options.transparentBackground = true;
        engine::CaptureResult result = renderer.Capture(world, *camera, options);
        std::string error;
        // A failed capture has no image to encode, so it gives an empty list here, and the check
        // below handles it together with an encoding failure. The message then takes the error of
        // the step that failed.
        const std::vector<std::uint8_t> png =
            result.Ok() ? engine::EncodePng(*result.image, &error) : std::vector<std::uint8_t>{};
        const std::filesystem::path file = folder / (name + std::to_string(k) + ".png");
        std::ofstream out(file, std::ios::binary);
        if (png.empty() ||
            !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
            std::cerr << "carrenders: cannot write " << file.string() << ": "
                      << (result.Ok() ? error : result.error) << "\n";
            // The other angles are still tried, and the clean-up after the loop still runs.
            ok = false;
        }
    }
    // The same world serves the whole catalogue, so a car left in it would stand in the next car's
    // pictures. The step of zero seconds runs the world without letting time pass.
    world.Destroy(eye);
    world.Destroy(car);
    world.Step(0.0f);
    return ok;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when the catalogue is empty or a picture failed, and 0 when
// everything was written, so a build can stop on failure.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: carrenders ASSETS_DIR OUT_DIR [WIDTH HEIGHT]\n";
        return 2;
    }
    // atoi gives 0 for text that is not a number, which the size check below turns away.
    const int width = argc == 5 ? std::atoi(argv[3]) : 384;
    const int height = argc == 5 ? std::atoi(argv[4]) : 216;
    if (width <= 0 || height <= 0 || width > engine::Renderer::kMaxCaptureSize ||
        height > engine::Renderer::kMaxCaptureSize) {
        std::cerr << "carrenders: the size must be 1 to " << engine::Renderer::kMaxCaptureSize
                  << " pixels a side\n";
        return 2;
    }
    // Comes before the models are registered and the catalogue is read, so that both work from the
    // folder given on the command line.
    GameAssets::SetRoot(argv[1]);
    const std::filesystem::path out = argv[2];
    engine::Log::SetEcho(false);

    engine::World world;
    CarModel::RegisterTemplates(world);
    engine::SceneObject* sun = world.CreateObject("Sun");
    // One sun without shadows, a fixed ambient light and no fog are set up once for the whole run,
    // so all the cars are lit alike.
    sun->AddComponent<engine::Light>()->castShadows = false;
    sun->GetTransform().LookAt(glm::vec3(-0.35f, -0.8f, -0.5f));
    auto* environment = world.CreateObject("Environment")->AddComponent<engine::RenderEnvironment>();
    environment->fogEnabled = false;
    environment->ambientIntensity = 0.7f;
    world.Step(0.0f);

    engine::Renderer renderer;
    const VehicleRegistryData& catalogue = VehicleRegistryData::Default();
    const std::vector<engine::Color>& palette = VehiclePalette::Default();
    // Without this check a wrong assets folder would end in success with nothing but the Sample
    // set written.
    if (catalogue.Count() == 0) {
        std::cerr << "carrenders: the catalogue of " << argv[1] << " is empty or unreadable\n";
        return 1;
    }
    int written = 0;
    for (int i = 0; i < catalogue.Count(); ++i) {
        const VehicleRegistry* entry = catalogue.Get(i);
        if (entry == nullptr) continue;
        // Names both the folder and the files in it. Two entries with the same make and model
        // would share them, and the later one would overwrite the earlier.
        const std::string name = entry->manufacturerName + "_" + entry->vehicleName;
        // The palette is used round and round by catalogue index: with 10 colours, entry 12 gets
        // colour 2. The fixed red covers an empty palette, where the remainder would divide by
        // zero.
        const engine::Color colour = palette.empty() ? engine::Color(0.7f, 0.1f, 0.1f)
                                                     : palette[static_cast<std::size_t>(i) % palette.size()];
        // The first car that fails ends the run; pictures already written stay on disk.
        if (!WritePictures(world, renderer, entry->vehicleType, colour, out / name, name, width, height))
            return 1;
        written += kPictures;
    }
    if (!WritePictures(world, renderer, VehicleType::Sedan, engine::Color(0.62f, 0.64f, 0.67f),
                       out / "Sample", "Sample", width, height))
        return 1;
    // Counts pictures, not cars: 20 entries and the Sample set make 63.
    written += kPictures;
    std::cout << "carrenders: wrote " << written << " pictures to " << out.string() << "\n";
    return 0;
}
