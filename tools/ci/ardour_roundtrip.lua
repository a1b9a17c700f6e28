-- Run by the Ardour checks: a headless session on the dummy backend. Phase "create": a stereo
-- track with the plug-in, its parameters set, audio rolled through it, session saved (a VST2
-- effect's state as its chunk). Phase "reload": the saved session loaded again and the same
-- parameters read back.
-- args: phase, session folder, track name, plug-in type (VST3 or LXVST), plug-in name, then the
-- settings (on reload their values are not used):
--   INDEX=VALUE ...  each parameter (Ardour's numbering) reported as INDEX, to four places;
--   VALUE            parameter 0 alone, reported as "value" as Ardour gives it back;
--   none             as VALUE, for a reload.
local phase, dir, track_name, plugin_type, plugin_name = arg[1], arg[2], arg[3], arg[4], arg[5]

-- Each setting: parameter index, value, and the key and text of its report line.
local settings = {}
for i = 6, #arg do
  local index, value = arg[i]:match("^(%d+)=(.+)$")
  if index then
    table.insert(settings, { tonumber(index), tonumber(value), index, function(v) return string.format("%.4f", v) end })
  else
    table.insert(settings, { 0, tonumber(arg[i]), "value", tostring })
  end
end
if #settings == 0 then settings = { { 0, nil, "value", tostring } } end

local function finish(msg)
  if msg then print("FAIL: " .. msg) end
  io.stdout:flush()
  -- Closing a reloaded session can hang in the dummy backend's thread join; the process
  -- ends here instead, after everything has been printed and saved.
  os.exit(msg and 1 or 0)
end

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
if not backend then finish("no dummy backend") end
backend:set_sample_rate(48000)
backend:set_buffer_size(512)
if AudioEngine:start(false) ~= 0 then finish("engine did not start") end

local function report(prefix, proc)
  for _, s in ipairs(settings) do
    print(prefix .. "." .. s[3] .. "=" .. s[4](ARDOUR.LuaAPI.get_processor_param(proc, s[1], true)))
  end
end

if phase == "create" then
  local s = create_session(dir, "roundtrip", 48000)
  if not s then finish("no session") end
  local track = s:new_audio_track(2, 2, nil, 1, track_name, -1, ARDOUR.TrackMode.Normal, true):front()
  print("track.inputs=" .. track:n_inputs():n_audio())
  local proc = ARDOUR.LuaAPI.new_plugin(s, plugin_name, ARDOUR.PluginType[plugin_type], "")
  if proc:isnil() then finish("plug-in not found: " .. plugin_name) end
  if track:add_processor_by_index(proc, 0, nil, true) ~= 0 then finish("cannot insert the plug-in") end
  local plugin = proc:to_insert():plugin(0)
  print("plugin.name=" .. plugin:name())
  print("plugin.maker=" .. plugin:maker())
  print("plugin.parameter_count=" .. plugin:parameter_count())
  for _, p in ipairs(settings) do ARDOUR.LuaAPI.set_processor_param(proc, p[1], p[2]) end
  s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  sleep(0.5)
  s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  sleep(0.2)
  print("played=" .. (s:transport_sample() > 0 and "yes" or "no"))
  report("set", proc)
  s:save_state("", false, false, false, false, false)
  finish()
elseif phase == "reload" then
  local s = load_session(dir, "roundtrip")
  if not s then finish("session did not reload") end
  for t in s:get_tracks():iter() do
    local p = t:nth_plugin(0)
    if not p:isnil() then
      print("reloaded.name=" .. p:to_insert():plugin(0):name())
      report("reloaded", p)
    end
  end
  finish()
end
finish("unknown phase " .. tostring(phase))
